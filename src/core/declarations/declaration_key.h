#pragma once

#include <QSqlQuery>
#include <QString>

// The identity of a declaration: the rows of hlasenie that share these six values.
struct DeclarationKey
{
    QString subjekt;
    QString typ_hlasenia; // "O" dispatches, "P" arrivals
    int nrok = 0;
    int nmesiac = 0;
    int por_cislo = 0;
    QString pobocka;

    // " subjekt=:subjekt AND typ_hlasenia=:typ_hlasenia AND nrok=:nrok AND nmesiac=:nmesiac AND
    // por_cislo=:por_cislo AND pobocka=:pobocka " (columns prefixed by alias + "." when an alias is given).
    static QString where(const QString &alias = {})
    {
        const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
        return QStringLiteral(" %1subjekt=:subjekt AND %1typ_hlasenia=:typ_hlasenia AND %1nrok=:nrok AND "
                              "%1nmesiac=:nmesiac AND %1por_cislo=:por_cislo AND %1pobocka=:pobocka ")
            .arg(p);
    }
    void bind(QSqlQuery &q) const
    {
        q.bindValue(QStringLiteral(":subjekt"), subjekt);
        q.bindValue(QStringLiteral(":typ_hlasenia"), typ_hlasenia);
        q.bindValue(QStringLiteral(":nrok"), nrok);
        q.bindValue(QStringLiteral(":nmesiac"), nmesiac);
        q.bindValue(QStringLiteral(":por_cislo"), por_cislo);
        q.bindValue(QStringLiteral(":pobocka"), pobocka);
    }
    bool operator==(const DeclarationKey &) const = default;
};

// Declaration kind (zjedn): 0 full, 1 simplified, 2 nil, 3 cancellation.
enum DeclarationKind { KindFull = 0, KindSimplified = 1, KindNil = 2, KindCancellation = 3 };

// The identity handed to the cumulation engine and the printing object.
struct THlIdent
{
    QString subjekt;
    QString typ_hlasenia;
    QString pobocka;
    int nmesiac = 0;
    int nrok = 0;
    int por_cislo = 0;
    int stav = 0;
    int zjedn = 0;

    DeclarationKey key() const { return {subjekt, typ_hlasenia, nrok, nmesiac, por_cislo, pobocka}; }
};
