<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="sk_SK">
<context>
    <name>Backup</name>
    <message>
        <source>Záloha obsahuje pracovné dáta iného druhu (%1 namiesto %2)</source>
        <translation>The backup holds working data of another kind (%1 instead of %2)</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>Záznam s rovnakým číslom medzitým zapísal iný používateľ; zmena sa neuložila. Skúste to znova. (%1)</source>
        <translation>Another user has meanwhile written a record with the same number; the change was not saved. Try again. (%1)</translation>
    </message>
</context>
<context>
    <name>SchemaUpgrade</name>
    <message>
        <source>Tabuľka %1 má viac riadkov s rovnakými hodnotami %2 (%3); opravte ich a spustite program znova</source>
        <translation>The table %1 has several rows with the same values of %2 (%3); correct them and start the program again</translation>
    </message>
</context>
<context>
    <name>ServerMigration</name>
    <message>
        <source>Pracovné dáta už sú v databáze na serveri</source>
        <translation>The working data are already in a database on a server</translation>
    </message>
    <message>
        <source>Štruktúra pracovnej databázy nie je aktuálna: najprv spustite aktualizáciu (upgrade)</source>
        <translation>The structure of the working database is not current: run the upgrade first</translation>
    </message>
    <message>
        <source>Cieľová databáza %1 nie je prázdna</source>
        <translation>The target database %1 is not empty</translation>
    </message>
    <message>
        <source>Tabuľka %1 nemá v cieľovej databáze miesto</source>
        <translation>The table %1 has no place in the target database</translation>
    </message>
    <message>
        <source>Stĺpec %1.%2 nemá v cieľovej databáze miesto</source>
        <translation>The column %1.%2 has no place in the target database</translation>
    </message>
    <message>
        <source>Kópia tabuľky %1 nesúhlasí so zdrojom (%2)</source>
        <translation>The copy of the table %1 does not match its source (%2)</translation>
    </message>
    <message>
        <source>počet riadkov</source>
        <translation>row count</translation>
    </message>
</context>
<context>
    <name>Tdm</name>
    <message>
        <source>Adresa databázy %1 je chybná: %2</source>
        <translation>The database address %1 is wrong: %2</translation>
    </message>
    <message>
        <source>očakáva sa postgresql://POUŽÍVATEĽ@SERVER:PORT/DATABÁZA</source>
        <translation>expected postgresql://USER@SERVER:PORT/DATABASE</translation>
    </message>
    <message>
        <source>heslo nepatrí do adresy (zadajte ho v KOLVEX_DB_PASSWORD alebo ~/.pgpass)</source>
        <translation>the password does not belong in the address (give it in KOLVEX_DB_PASSWORD or ~/.pgpass)</translation>
    </message>
    <message>
        <source>meno používateľa a databázy smú obsahovať len písmená, číslice a _ . -</source>
        <translation>the user and database names may hold only letters, digits and _ . -</translation>
    </message>
    <message>
        <source>neznámy parameter %1</source>
        <translation>unknown parameter %1</translation>
    </message>
    <message>
        <source>Databázový server %1 nie je dostupný: %2</source>
        <translation>The database server %1 cannot be reached: %2</translation>
    </message>
    <message>
        <source>Program %1 nie je nainštalovaný</source>
        <translation>The program %1 is not installed</translation>
    </message>
    <message>
        <source>Program %1 sa nedá spustiť: %2</source>
        <translation>The program %1 cannot be started: %2</translation>
    </message>
</context>
</TS>
