-- Tariff database: base tables (the year tables are produced by the generator).
CREATE TABLE cs_rok (rok INTEGER, tab VARCHAR(20));
CREATE TABLE cs (idcs INTEGER PRIMARY KEY AUTOINCREMENT, cpolcsr VARCHAR(8), cisrcs INTEGER, nazpolcs TEXT, mj VARCHAR(15), m_od INTEGER, m_do INTEGER);
CREATE INDEX cs_cpolcsr ON cs(cpolcsr);
CREATE INDEX cs_cpolcsrcisrcs ON cs(cpolcsr, cisrcs);
CREATE TABLE verzia (verzia VARCHAR(50));
