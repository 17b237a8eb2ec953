#ifndef PMWIZARDFORM_H
#define PMWIZARDFORM_H

#include <QSizePolicy>
#include <QString>
#include <QStringList>

class QDialog;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpacerItem;
class QWidget;

// Pieces shared by the forms of the insertion wizards.

// An empty line edit named name; maxWidth 0 leaves its width free.
QLineEdit *wizardField(QWidget *parent, const QString &name, int maxWidth = 0);

// A centred label drawn in a large font: the brackets, signs and symbols that give a form the
// shape of its notation.
QLabel *wizardSymbolLabel(QWidget *parent, const QString &name, int pointSize,
                          bool italic = false);

// The standard OK button alone, named "buttonBox"; accepting it accepts dialog. Escape and the
// window's close button are the only ways to cancel.
QDialogButtonBox *wizardButtonBox(QDialog *dialog);

QSpacerItem *horizontalSpacer();
QSpacerItem *verticalSpacer();

// The texts of fields, in order.
QStringList fieldTexts(const QList<QLineEdit *> &fields);

#endif
