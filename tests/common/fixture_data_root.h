#pragma once

#include "app/data_module.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A data root whose three databases are built from SQL statements in the test (small code-list and tariff
// fixtures), with a data module connected to it. The clock is fixed at 2026-12-13 10:00 unless a test sets
// another.
class FixtureDataRoot
{
public:
    explicit FixtureDataRoot(const QStringList &csSql = {}, const QStringList &cisSql = {},
                             const QStringList &dataSql = {});
    Tdm &dm() { return *m_dm; }
    // Runs statements on the tariff / code-list database; fails the test on an error.
    bool cs(const QStringList &sql);
    bool cis(const QStringList &sql);

    // CREATE TABLE of a tariff table (idcs, cpolcsr, cisrcs, nazpolcs, mj, m_od, m_do).
    static QString tariffTable(const QString &name);
    // CREATE TABLE of a dated code list keyed by kod (idkod, kod, popis, platnostod, platnostdo).
    static QString codeListTable(const QString &name);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Tdm> m_dm;
};
