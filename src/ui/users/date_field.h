#pragma once

#include <QDate>
#include <QLineEdit>

// A date typed as day.month.year; empty means no date (an open-ended validity end).
class DateField : public QLineEdit
{
    Q_OBJECT
public:
    explicit DateField(QWidget *parent = nullptr);
    // The typed date; invalid when the field is empty or holds no date.
    QDate date() const;
    void setDate(const QDate &date);
};
