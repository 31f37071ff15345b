/*
 * Reads and writes a date field as day.month.year, with two- or four-digit years; text that parses
 * in neither form gives an invalid date.
 */
#include "users/date_field.h"

DateField::DateField(QWidget *parent) : QLineEdit(parent)
{
    setPlaceholderText(tr("d.m.rrrr"));
    setMaxLength(10);
}

QDate DateField::date() const
{
    const QString t = text().trimmed();
    for (const char *format : {"d.M.yyyy", "d.M.yy"}) {
        QDate d = QDate::fromString(t, QLatin1String(format));
        if (d.isValid()) {
            // This applies to both formats, so 5.1.49 and 5.1.1949 both become 2049.
            if (d.year() < 1950)
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

void DateField::setDate(const QDate &date)
{
    setText(date.isValid() ? date.toString(QStringLiteral("d.M.yyyy")) : QString());
}
