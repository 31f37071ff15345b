<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en_US" sourcelanguage="sk_SK">
<context>
    <name>RateDownload</name>
    <message>
        <source>Sťahovanie kurzového lístka</source>
        <translation>Downloading the exchange rates</translation>
    </message>
</context>
</TS>
