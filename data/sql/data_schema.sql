-- The empty working database shipped with the program: the base tables at their current structure.
CREATE TABLE verzia (
    verzia TEXT, pouz INTEGER, popis_rovn INTEGER, popis_rozd INTEGER, tlac_pruh INTEGER,
    enter_as_tab INTEGER, enter_in_memo INTEGER, aut_suma INTEGER, proxyserver INTEGER,
    proxyhost VARCHAR(20), proxyport INTEGER, proxyauth INTEGER, proxyname VARCHAR(30),
    proxypass VARCHAR(30), aktual INTEGER, xmlparser INTEGER, webservice INTEGER);

CREATE TABLE uzivatel (
    iduzivatel INTEGER PRIMARY KEY AUTOINCREMENT, meno VARCHAR(30), celemeno VARCHAR(100),
    theslo INTEGER, heslo VARCHAR(64), admin INTEGER, idsubjekt INTEGER, zastupca INTEGER,
    zdic VARCHAR(20), znazov VARCHAR(100), zulica VARCHAR(100), zobec VARCHAR(100), zpsc VARCHAR(10),
    umeno VARCHAR(100), uadresa TEXT, utelcislo VARCHAR(50), ufax VARCHAR(50), uemail VARCHAR(100),
    platnostod DATE, platnostdo DATE);
CREATE INDEX uzivatel_idsubjekt ON uzivatel(idsubjekt);
CREATE INDEX uzivatel_meno ON uzivatel(meno);

CREATE TABLE subjekt (
    idsubjekt INTEGER PRIMARY KEY AUTOINCREMENT, dic VARCHAR(20), oj VARCHAR(10), nazov VARCHAR(100),
    ulica VARCHAR(100), obec VARCHAR(100), psc VARCHAR(10), zjedno INTEGER, zjednp INTEGER,
    platnostod DATE, platnostdo DATE, webmeno VARCHAR(30));
CREATE INDEX subjekt_nazov ON subjekt(nazov);
CREATE INDEX subjekt_dic ON subjekt(dic);

CREATE TABLE uzivatelvsubjekt (
    iduzivatelvsubjekt INTEGER PRIMARY KEY AUTOINCREMENT, iduzivatel INTEGER, idsubjekt INTEGER,
    platnostod DATE, platnostdo DATE);
CREATE INDEX uzivatelvsubjekt_idsubjekt ON uzivatelvsubjekt(idsubjekt);
CREATE INDEX uzivatelvsubjekt_iduzivatel ON uzivatelvsubjekt(iduzivatel);

CREATE TABLE hlasenie (
    idhlasenie INTEGER PRIMARY KEY AUTOINCREMENT, typ_hlasenia VARCHAR(1), subjekt VARCHAR(20),
    pobocka VARCHAR(10), nrok INTEGER, nmesiac INTEGER, por_cislo INTEGER, polozka INTEGER,
    opis TEXT, kod VARCHAR(8), suma DOUBLE, stodosl VARCHAR(2), sturc VARCHAR(2), regurc VARCHAR(2),
    regpov VARCHAR(2), stpov VARCHAR(2), hmotnost DOUBLE, mnozstvo DOUBLE, obchod1 VARCHAR(1),
    obchod2 VARCHAR(1), doprava VARCHAR(1), dodpodm VARCHAR(3), stav INTEGER, zjedn INTEGER,
    oprava INTEGER, dzmena DATETIME, uzmena INTEGER, dodosl DATETIME, uodosl INTEGER,
    stavpol INTEGER, stavpolprint INTEGER, faktura VARCHAR(25), poznamka VARCHAR(50),
    partnerid VARCHAR(14));
CREATE INDEX hlasenie_komp ON hlasenie(subjekt, nrok, nmesiac, typ_hlasenia, pobocka, por_cislo, polozka);
CREATE INDEX hlasenie_faktura ON hlasenie(faktura);
CREATE INDEX hlasenie_subjekt_faktura ON hlasenie(subjekt, pobocka, faktura);
CREATE UNIQUE INDEX hlasenie_cislo_polozky ON hlasenie(typ_hlasenia,subjekt,pobocka,nrok,nmesiac,por_cislo,polozka)
    WHERE polozka>0;

CREATE TABLE kumulacia (
    idkumulacia INTEGER PRIMARY KEY AUTOINCREMENT, idhlasenie INTEGER, polozka INTEGER, opis TEXT,
    kod VARCHAR(8), suma DOUBLE, stodosl VARCHAR(2), sturc VARCHAR(2), regurc VARCHAR(2),
    regpov VARCHAR(2), stpov VARCHAR(2), hmotnost DOUBLE, mnozstvo DOUBLE, obchod1 VARCHAR(1),
    obchod2 VARCHAR(1), doprava VARCHAR(1), dodpodm VARCHAR(3), faktura VARCHAR(25),
    poznamka VARCHAR(50), partnerid VARCHAR(14));
CREATE INDEX kumulacia_idhlasenie ON kumulacia(idhlasenie);
CREATE INDEX kumulacia_faktura ON kumulacia(faktura);

CREATE TABLE polozkahl (
    idpolozkahl INTEGER PRIMARY KEY AUTOINCREMENT, typ_polozky VARCHAR(1), popis VARCHAR(100),
    iduzivatel INTEGER, platnostod DATE, platnostdo DATE, opis TEXT, kod VARCHAR(8), suma DOUBLE,
    stodosl VARCHAR(2), regurc VARCHAR(2), stpov VARCHAR(2), sturc VARCHAR(2), regpov VARCHAR(2),
    hmotnost DOUBLE, mnozstvo DOUBLE, obchod1 VARCHAR(1), obchod2 VARCHAR(1), doprava VARCHAR(1),
    dodpodm VARCHAR(3), faktura VARCHAR(25), poznamka VARCHAR(50), partnerid VARCHAR(14));
CREATE INDEX polozkahl_iduzivatel ON polozkahl(iduzivatel);

CREATE TABLE cs (
    idcs INTEGER PRIMARY KEY AUTOINCREMENT, cpolcs VARCHAR(8), popis VARCHAR(255), iduzivatel INTEGER,
    platnostod DATE, platnostdo DATE);
CREATE INDEX cs_cpolcs ON cs(cpolcs);
CREATE INDEX cs_iduzivatel ON cs(iduzivatel);

CREATE TABLE sprava (
    idsprava INTEGER PRIMARY KEY AUTOINCREMENT, cislo VARCHAR(50), nazovxml VARCHAR(100), datum DATETIME,
    otlacok VARCHAR(64));
CREATE INDEX sprava_cislo ON sprava(cislo);
CREATE INDEX sprava_otlacok ON sprava(otlacok);
CREATE UNIQUE INDEX sprava_nazov_cislo ON sprava(nazovxml,cislo) WHERE cislo IS NOT NULL;

CREATE TABLE spravahlasenie (
    idsprava INTEGER, idhlasenie INTEGER, typ_hlasenia VARCHAR(1), subjekt VARCHAR(20), pobocka VARCHAR(10),
    nrok INTEGER, nmesiac INTEGER, por_cislo INTEGER, otlacok VARCHAR(64));
CREATE INDEX spravahlasenie_idsprava ON spravahlasenie(idsprava);

CREATE TABLE temphlasenie (
    idtemphlasenie INTEGER PRIMARY KEY AUTOINCREMENT, polozka INTEGER, opis TEXT, kod VARCHAR(8),
    suma DOUBLE, sturc VARCHAR(2), stodosl VARCHAR(2), stpov VARCHAR(2), regurc VARCHAR(2),
    regpov VARCHAR(2), hmotnost DOUBLE, mnozstvo DOUBLE, obchod1 VARCHAR(1), obchod2 VARCHAR(1),
    dodpodm VARCHAR(3), doprava VARCHAR(1), partnerid VARCHAR(14), faktura VARCHAR(25),
    poznamka VARCHAR(50), iduzivatel INTEGER);
CREATE INDEX temphlasenie_iduzivatel ON temphlasenie(iduzivatel);

CREATE TABLE kurz (
    idkurz INTEGER PRIMARY KEY AUTOINCREMENT, znacka VARCHAR(5), popis VARCHAR(25), mnozstvo NUMERIC,
    kurz NUMERIC, platnostod DATE, platnostdo DATE);
CREATE INDEX kurz_znacka ON kurz(znacka);
CREATE TABLE kurzm (
    idkurz INTEGER PRIMARY KEY AUTOINCREMENT, znacka VARCHAR(5), popis VARCHAR(25), mnozstvo NUMERIC,
    kurz NUMERIC, datum DATE, platnostod DATE, platnostdo DATE);
CREATE INDEX kurzm_komp ON kurzm(znacka, datum);
CREATE TABLE kurzmeur (
    idkurz INTEGER PRIMARY KEY AUTOINCREMENT, znacka VARCHAR(5), popis VARCHAR(25), mnozstvo NUMERIC,
    kurz NUMERIC, datum DATE, platnostod DATE, platnostdo DATE);
CREATE INDEX kurzmeur_komp ON kurzmeur(znacka, datum);

CREATE TABLE cube (idcube INTEGER PRIMARY KEY AUTOINCREMENT, kod VARCHAR(5), popis VARCHAR(100));

CREATE TABLE temphlasenie1 (
    idtemphlasenie1 INTEGER PRIMARY KEY AUTOINCREMENT, nrok INTEGER, nmesiac INTEGER, por_cislo INTEGER,
    polozka INTEGER, kpolozka INTEGER, kod VARCHAR(8), suma NUMERIC, mnozstvo NUMERIC, hmotnost NUMERIC,
    faktura VARCHAR(25), partnerid VARCHAR(14));
CREATE INDEX temphlasenie1_kod ON temphlasenie1(kod);
CREATE INDEX temphlasenie1_faktura ON temphlasenie1(faktura);
-- The structure version the program upgrades from (see WorkingDataSchema and its siblings).
PRAGMA user_version = 4;
