<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="sk_SK">
<context>
    <name>DeclarationCommands</name>
    <message>
        <source>Položka č. %1 v hlásení č. %2 neexistuje</source>
        <translation>Item no. %1 does not exist in declaration no. %2</translation>
    </message>
    <message>
        <source>Do opravného hlásenia nie je možné kopírovať položky</source>
        <translation>Items cannot be copied into a corrective declaration</translation>
    </message>
    <message>
        <source>Opravnému hláseniu nie je možné zmeniť poradové číslo ani obdobie</source>
        <translation>Neither the sequence number nor the period of a corrective declaration can be changed</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>--correct: Vytvoriť opravné hlásenie; --reopen: Opraviť chybné položky a označiť hlásenie ako neodoslané</source>
        <translation>--correct: Create a corrective declaration; --reopen: Correct the wrong items and mark the declaration as not sent</translation>
    </message>
    <message>
        <source>Spravodajská jednotka %1 neexistuje</source>
        <translation>Reporting unit %1 does not exist</translation>
    </message>
    <message>
        <source>Používateľ %1 neexistuje</source>
        <translation>User %1 does not exist</translation>
    </message>
    <message>
        <source>Spravodajská jednotka %1 nie je používateľovi priradená</source>
        <translation>Reporting unit %1 is not assigned to the user</translation>
    </message>
</context>
</TS>
