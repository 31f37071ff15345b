-- Tariff database: the tables that the generator does not build from the tariff sources.
CREATE TABLE cs_rok (rok INTEGER, tab VARCHAR(20));
CREATE TABLE verzia (verzia VARCHAR(50), popis VARCHAR(255), popis_enu VARCHAR(255));
-- The structure version the program upgrades from (see WorkingDataSchema and its siblings).
PRAGMA user_version = 1;
