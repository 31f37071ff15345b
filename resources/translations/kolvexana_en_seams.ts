<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en_US" sourcelanguage="sk_SK">
<context>
    <name>JobProgressBar</name>
    <message>
        <source>Zastaviť</source>
        <translation>Stop</translation>
    </message>
</context>
<context>
    <name>MessageGeneration</name>
    <message>
        <source>Generovanie správy</source>
        <translation>Generating the message</translation>
    </message>
</context>
<context>
    <name>PortalExchange</name>
    <message>
        <source>Komunikácia s portálom Intrastatu</source>
        <translation>Communication with the Intrastat portal</translation>
    </message>
</context>
<context>
    <name>TKumulacia</name>
    <message>
        <source>Kumulácia hlásenia</source>
        <translation>Cumulating the declaration</translation>
    </message>
</context>
<context>
    <name>Tprehlad_f</name>
    <message>
        <source>Kumulácia hlásenia</source>
        <translation>Cumulating the declaration</translation>
    </message>
</context>
<context>
    <name>Tsvc_client</name>
    <message>
        <source>Prerušené používateľom</source>
        <translation>Stopped by the user</translation>
    </message>
</context>
<context>
    <name>Txml_f</name>
    <message>
        <source>Generovanie správy</source>
        <translation>Generating the message</translation>
    </message>
</context>
</TS>
