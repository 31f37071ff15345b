#pragma once

#include <QCoreApplication>
#include <QString>

// The logged-in user and the current reporting unit (the session record "ident").
struct Tident
{
    int iduzivatel = 0;
    QString meno;
    QString celemeno;
    QString heslo;  // stored hash; never shown
    int theslo = 0; // password form
    int admin = 3;  // priority: 1 superuser, 2 sender, 3 writer
    int idsubjektDefault = 0;
    int idsubjekt = 0;
    QString dic;
    QString oj;
    QString nazov;

    void setNobody()
    {
        *this = Tident();
        celemeno = QCoreApplication::translate("Session", "žiadny");
        nazov = QCoreApplication::translate("Session", "žiadna");
    }
    bool loggedIn() const { return iduzivatel != 0; }
    // A session has a reporting unit when its VAT number is not empty.
    bool hasUnit() const { return !dic.isEmpty(); }
};
using SessionContext = Tident;
