#ifndef RYKEYTABLE_H
#define RYKEYTABLE_H

// The settings form of an option record: one key per stored field with the default it loads
// when the key is missing and, for numbers, its range. Loading repairs and clamps every value,
// so that a hand-edited or damaged settings file still gives a usable record:
//
//   const RyKeyTable<DemoOptions> &demoKeys()
//   {
//       static const RyKeyTable<DemoOptions> table({
//           {QStringLiteral("Size"), &DemoOptions::Size, 10.0, 1, 100},
//           {QStringLiteral("Colour"), &DemoOptions::Colour, QColor(Qt::black)},
//       });
//       return table;
//   }

#include "rylinepen.h"

#include <QColor>
#include <QFont>
#include <QPen>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <utility>
#include <variant>
#include <vector>

// What loading makes of one stored value (see rystreamrecord.h for the checks). A number that
// cannot be read ("abc") or is not finite gives fallback; one beyond the range clamps, however
// far beyond (99999999999 is the top of an int range, not what it wraps to).
double loadedKeyDouble(const QVariant &stored, const QVariant &fallback, double low, double high);
int loadedKeyInt(const QVariant &stored, const QVariant &fallback, double low, double high);
int clampedKeyInt(int value, double low, double high);
QColor loadedKeyColor(const QVariant &stored);
QFont loadedKeyFont(const QVariant &stored);
void loadKeyLinePen(const QVariant &stored, RyLinePen &linePen);
// A number brought into [low, high]; a double that is not finite takes the load default.
double clampedKeyDouble(double value, const QVariant &loadDefault, double low, double high);

namespace ryKeyTableDetail {
template <class... F>
struct Overloaded : F...
{
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
} // namespace ryKeyTableDetail

template <class Record>
class RyKeyTable
{
public:
    using Field = std::variant<double Record::*, int Record::*, bool Record::*, QString Record::*,
                               QColor Record::*, QFont Record::*, RyLinePen Record::*>;

    struct Key
    {
        QString name;
        Field field;
        QVariant loadDefault; // invalid: the record keeps its value when the key is missing
        double low = 0;       // inclusive range of int and double keys, which need one
        double high = 0;
    };

    RyKeyTable() = default;
    explicit RyKeyTable(std::vector<Key> keys) : m_keys(std::move(keys)) {}

    void add(const QString &name, Field field, const QVariant &loadDefault, double low = 0,
             double high = 0)
    {
        m_keys.push_back(Key{name, field, loadDefault, low, high});
    }

    const std::vector<Key> &keys() const { return m_keys; }

    // Every key, in table order, in the current group of the settings.
    void load(const QSettings &settings, Record &record) const
    {
        for (const Key &key : m_keys)
            loadKey(settings, key, record);
    }
    void save(QSettings &settings, const Record &record) const
    {
        for (const Key &key : m_keys)
            settings.setValue(key.name, storedValue(key, record));
    }

    // The same in a group of the application's settings store. save says whether the store
    // was written: a settings file that cannot be written must not pass for saved options.
    void load(const QString &group, Record &record) const
    {
        QSettings settings;
        settings.beginGroup(group);
        load(settings, record);
        settings.endGroup();
    }
    bool save(const QString &group, const Record &record) const
    {
        QSettings settings;
        settings.beginGroup(group);
        save(settings, record);
        settings.endGroup();
        settings.sync();
        return settings.status() == QSettings::NoError;
    }

    // Brings every int and double field into its key's range; a double that is not finite
    // takes the key's load default. Readers of stream blocks call this too.
    void clampNumbers(Record &record) const
    {
        for (const Key &key : m_keys) {
            if (const auto f = std::get_if<double Record::*>(&key.field)) {
                record.*(*f) = clampedKeyDouble(record.*(*f), key.loadDefault, key.low, key.high);
            } else if (const auto g = std::get_if<int Record::*>(&key.field)) {
                record.*(*g) = clampedKeyInt(record.*(*g), key.low, key.high);
            }
        }
    }

private:
    static void loadKey(const QSettings &settings, const Key &key, Record &r)
    {
        // The value a missing or unreadable key leaves.
        const auto fallback = [&](const QVariant &currentValue) {
            return key.loadDefault.isValid() ? key.loadDefault : currentValue;
        };
        const auto stored = [&](const QVariant &currentValue) {
            return settings.value(key.name, fallback(currentValue));
        };
        std::visit(
            ryKeyTableDetail::Overloaded{
                [&](double Record::*f) {
                    r.*f = loadedKeyDouble(stored(r.*f), fallback(r.*f), key.low, key.high);
                },
                [&](int Record::*f) {
                    r.*f = loadedKeyInt(stored(r.*f), fallback(r.*f), key.low, key.high);
                },
                [&](bool Record::*f) { r.*f = stored(r.*f).toBool(); },
                [&](QString Record::*f) { r.*f = stored(r.*f).toString(); },
                [&](QColor Record::*f) { r.*f = loadedKeyColor(stored(r.*f)); },
                [&](QFont Record::*f) { r.*f = loadedKeyFont(stored(r.*f)); },
                [&](RyLinePen Record::*f) { loadKeyLinePen(stored((r.*f).pen), r.*f); },
            },
            key.field);
    }

    static QVariant storedValue(const Key &key, const Record &r)
    {
        return std::visit(ryKeyTableDetail::Overloaded{
                              [&](double Record::*f) { return QVariant(r.*f); },
                              [&](int Record::*f) { return QVariant(r.*f); },
                              [&](bool Record::*f) { return QVariant(r.*f); },
                              [&](QString Record::*f) { return QVariant(r.*f); },
                              [&](QColor Record::*f) { return QVariant(r.*f); },
                              [&](QFont Record::*f) { return QVariant(r.*f); },
                              [&](RyLinePen Record::*f) { return QVariant((r.*f).pen); },
                          },
                          key.field);
    }

    std::vector<Key> m_keys;
};

#endif
