/*
 * Small factories shared by the wizard dialogs: each creates a named widget or a spacer, parented
 * to the given widget where one is taken, and returns it for the caller to place in a layout.
 * fieldTexts reads a list of fields back in order.
 */
#include "pmwizardform.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>

QLineEdit *wizardField(QWidget *parent, const QString &name, int maxWidth)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    // Zero or a negative width leaves the field's maximum untouched.
    if (maxWidth > 0)
        field->setMaximumWidth(maxWidth);
    return field;
}

QLabel *wizardSymbolLabel(QWidget *parent, const QString &name, int pointSize, bool italic)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setItalic(italic);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QDialogButtonBox *wizardButtonBox(QDialog *dialog)
{
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, dialog);
    box->setObjectName(QStringLiteral("buttonBox"));
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    return box;
}

QSpacerItem *horizontalSpacer()
{
    // The spacer has no parent; the layout it is added to takes it over.
    return new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QSpacerItem *verticalSpacer()
{
    return new QSpacerItem(10, 10, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

QStringList fieldTexts(const QList<QLineEdit *> &fields)
{
    QStringList texts;
    texts.reserve(fields.size());
    for (const QLineEdit *field : fields)
        texts << field->text();
    return texts;
}
