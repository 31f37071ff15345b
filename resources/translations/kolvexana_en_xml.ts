<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="sk_SK">
<context>
    <name>Txmlread_f</name>
    <message>
        <source>Otvoriť súbor</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>XML súbory (*.xml);;Všetky súbory (*)</source>
        <translation>XML files (*.xml);;All files (*)</translation>
    </message>
    <message>
        <source>Uložiť ako</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>Súbory Microsoft Excel (*.xlsx);;Súbory Microsoft Excel 97-2003 (*.xls);;Všetky súbory (*)</source>
        <translation>Microsoft Excel files (*.xlsx);;Microsoft Excel 97-2003 files (*.xls);;All files (*)</translation>
    </message>
    <message>
        <source>ID správy:</source>
        <translation>Message ID:</translation>
    </message>
    <message>
        <source>Dátum vytvorenia:</source>
        <translation>Created:</translation>
    </message>
    <message>
        <source>Software:</source>
        <translation>Software:</translation>
    </message>
    <message>
        <source>Odosielateľ:</source>
        <translation>Sender:</translation>
    </message>
    <message>
        <source>Kontrolovať aj položky podľa číselníkov</source>
        <translation>Also check the items against the code lists</translation>
    </message>
    <message>
        <source>Chyby a varovania:</source>
        <translation>Errors and warnings:</translation>
    </message>
    <message>
        <source>Export chýb do Excelu</source>
        <translation>Export errors to Excel</translation>
    </message>
    <message>
        <source>&amp;Tlačiť hlásenie</source>
        <translation>&amp;Print declaration</translation>
    </message>
    <message>
        <source>Exportovať hlásenie do PDF</source>
        <translation>Export the declaration to PDF</translation>
    </message>
    <message>
        <source>&amp;Nové XML</source>
        <translation>&amp;New XML</translation>
    </message>
    <message>
        <source>&amp;Zatvoriť</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>XML súbor %1</source>
        <translation>XML file %1</translation>
    </message>
    <message>
        <source>Súbor %1 sa zmenil, hlásenie sa v ňom už nedá nájsť</source>
        <translation>The file %1 has changed, the declaration can no longer be found in it</translation>
    </message>
</context>
<context>
    <name>XmlCheck</name>
    <message>
        <source>PartyType musí byť TDP alebo PSI</source>
        <translation>PartyType must be TDP or PSI</translation>
    </message>
    <message>
        <source>PartyRole musí byť sender</source>
        <translation>PartyRole must be sender</translation>
    </message>
    <message>
        <source>Nesprávny formát ReferencePeriod</source>
        <translation>Wrong format of ReferencePeriod</translation>
    </message>
    <message>
        <source>FunctionCode musí byť O,N,D alebo M</source>
        <translation>FunctionCode must be O,N,D or M</translation>
    </message>
    <message>
        <source>DeclarationTypeCode musí byť 1 alebo 2</source>
        <translation>DeclarationTypeCode must be 1 or 2</translation>
    </message>
    <message>
        <source>FlowCode musí byť A alebo D</source>
        <translation>FlowCode must be A or D</translation>
    </message>
    <message>
        <source>PreviousDeclarationId musí byť kladné číslo</source>
        <translation>PreviousDeclarationId must be a positive number</translation>
    </message>
    <message>
        <source>PartyType musí byť PSI</source>
        <translation>PartyType must be PSI</translation>
    </message>
    <message>
        <source>PartyRole musí byť PSI</source>
        <translation>PartyRole must be PSI</translation>
    </message>
    <message>
        <source>ItemNumber musí byť kladné číslo</source>
        <translation>ItemNumber must be a positive number</translation>
    </message>
    <message>
        <source>NetMass musí byť nezáporné číslo</source>
        <translation>NetMass must be a non-negative number</translation>
    </message>
    <message>
        <source>QuantityInSU musí byť nezáporné číslo</source>
        <translation>QuantityInSU must be a non-negative number</translation>
    </message>
    <message>
        <source>InvoicedAmount musí byť nezáporné číslo</source>
        <translation>InvoicedAmount must be a non-negative number</translation>
    </message>
    <message>
        <source>Hlásenie neobsahuje žiadne položky</source>
        <translation>The declaration contains no items</translation>
    </message>
    <message>
        <source>Hlavička hlásenia Varovanie: %1 - %2</source>
        <translation>Declaration header Warning: %1 - %2</translation>
    </message>
    <message>
        <source>Hlásenie č. %1 Varovanie: %2 - %3</source>
        <translation>Declaration no. %1 Warning: %2 - %3</translation>
    </message>
    <message>
        <source>Hlásenie č. %1 Položka č. %2 Varovanie: %3 - %4</source>
        <translation>Declaration no. %1 Item no. %2 Warning: %3 - %4</translation>
    </message>
    <message>
        <source>Hlásenie č. %1 Položka č. %2 Chyba: %3</source>
        <translation>Declaration no. %1 Item no. %2 Error: %3</translation>
    </message>
    <message>
        <source>Hlásenie č. %1 Položka č. %2 Varovanie: %3</source>
        <translation>Declaration no. %1 Item no. %2 Warning: %3</translation>
    </message>
    <message>
        <source>Hlásenie o dovoze tovaru v rámci EÚ, subjekt: %1 %2, číslo: %3, obdobie: %4</source>
        <translation>Declaration of arrivals of goods within the EU, unit: %1 %2, number: %3, period: %4</translation>
    </message>
    <message>
        <source>Hlásenie o vývoze tovaru v rámci EÚ, subjekt: %1 %2, číslo: %3, obdobie: %4</source>
        <translation>Declaration of dispatches of goods within the EU, unit: %1 %2, number: %3, period: %4</translation>
    </message>
    <message>
        <source>identif. číslo pre DPH - %1</source>
        <translation>VAT identification number - %1</translation>
    </message>
    <message>
        <source>Zástupca</source>
        <translation>Representative</translation>
    </message>
    <message>
        <source>Spravodajská jednotka</source>
        <translation>Reporting unit</translation>
    </message>
    <message>
        <source>názov - %1</source>
        <translation>name - %1</translation>
    </message>
    <message>
        <source>Chyby a varovania</source>
        <translation>Errors and warnings</translation>
    </message>
    <message>
        <source>Zoznam chýb a varovaní pri načítaní XML súboru</source>
        <translation>Errors and warnings found reading the XML file</translation>
    </message>
    <message>
        <source>položku nie je možné skontrolovať podľa číselníkov, obdobie %1 je nesprávne</source>
        <translation>the item cannot be checked against the code lists, the period %1 is wrong</translation>
    </message>
    <message>
        <source>položku nie je možné skontrolovať, číselníky a colný sadzobník roku %1 chýbajú</source>
        <translation>the item cannot be checked, the code lists and the tariff of %1 are missing</translation>
    </message>
</context>
</TS>
