<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="sk_SK">
<context>
    <name>Database</name>
    <message>
        <source>Databázu práve používa iný program a neuvoľnil ju ani po čakaní. Skúste to znova o chvíľu. (%1)</source>
        <translation>Another program is using the database and did not release it even after waiting. Try again in a moment. (%1)</translation>
    </message>
</context>
</TS>
