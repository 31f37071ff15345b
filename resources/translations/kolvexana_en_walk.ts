<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en_US" sourcelanguage="sk_SK">
  <context>
    <name>Txlsimport_f</name>
    <message>
      <source>&amp;Zatvoriť</source>
      <translation>&amp;Close</translation>
    </message>
  </context>
  <context>
    <name>Thistoria_f</name>
    <message>
      <source>&amp;Zatvoriť</source>
      <translation>&amp;Close</translation>
    </message>
  </context>
</TS>
