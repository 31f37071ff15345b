-- Code-list database: base tables (the year tables are produced by the generator).
CREATE TABLE cis_rok (rok INTEGER, tab VARCHAR(20));
CREATE TABLE typ_hlasenia (idtyp_hlasenia INTEGER PRIMARY KEY AUTOINCREMENT, kod VARCHAR(1));
CREATE INDEX typ_hlasenia_kod ON typ_hlasenia(kod);
CREATE TABLE cube (idcube INTEGER PRIMARY KEY AUTOINCREMENT, kod VARCHAR(5), popis VARCHAR(100));
CREATE INDEX cube_kod ON cube(kod);
CREATE TABLE mj (idmj INTEGER PRIMARY KEY AUTOINCREMENT, kod VARCHAR(5), kod1 VARCHAR(5), popis VARCHAR(100), kodcn VARCHAR(15));
CREATE INDEX mj_kod ON mj(kod);
CREATE TABLE prah (idprah INTEGER PRIMARY KEY AUTOINCREMENT, prah NUMERIC, euro INTEGER, rok INTEGER, zjedn INTEGER);
CREATE TABLE verzia (verzia VARCHAR(50));
INSERT INTO typ_hlasenia(kod) VALUES ('O'), ('P');
INSERT INTO cube(kod, popis) VALUES ('EUR', 'Euro');
