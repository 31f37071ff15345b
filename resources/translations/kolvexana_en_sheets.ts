<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="sk_SK">
<context>
    <name>SheetWriter</name>
    <message>
        <source>Súbor %1 sa nedá zapísať: %2</source>
        <translation>The file %1 cannot be written: %2</translation>
    </message>
    <message>
        <source>zošit sa nedá vytvoriť</source>
        <translation>the workbook cannot be created</translation>
    </message>
    <message>
        <source>zoznam má %1 riadkov, hárok tohto formátu ich pojme najviac %2</source>
        <translation>the list has %1 rows, a sheet of this format holds at most %2</translation>
    </message>
</context>
</TS>
