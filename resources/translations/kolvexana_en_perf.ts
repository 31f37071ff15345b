<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="sk_SK">
<context>
    <name>AddItems</name>
    <message>
        <source>neznáme pole alebo hodnota: %1</source>
        <translation>unknown field or value: %1</translation>
    </message>
    <message>
        <source>Riadok %1: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>Na vstupe nie je žiadna položka</source>
        <translation>The input holds no item</translation>
    </message>
</context>
</TS>
