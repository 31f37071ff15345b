<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="sk_SK">
<context>
    <name>MessageGeneration</name>
    <message>
        <source>Správu sa nepodarilo zapísať: %1</source>
        <translation>The message could not be written: %1</translation>
    </message>
</context>
</TS>
