<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="sk_SK">
<context>
    <name>ImportReader</name>
    <message>
        <source>dokument s definíciou typu (DOCTYPE) sa nečíta</source>
        <translation>a document with a type definition (DOCTYPE) is not read</translation>
    </message>
    <message>
        <source> (kód tovaru: %1)</source>
        <translation> (commodity code: %1)</translation>
    </message>
    <message>
        <source>Nesprávny mesiac</source>
        <translation>Incorrect month</translation>
    </message>
    <message>
        <source>Nesprávny rok</source>
        <translation>Incorrect year</translation>
    </message>
    <message>
        <source>Nesprávne číslo hlásenia</source>
        <translation>Incorrect declaration number</translation>
    </message>
    <message>
        <source>Nesprávny druh hlásenia</source>
        <translation>Incorrect declaration kind</translation>
    </message>
    <message>
        <source>Nesprávny typ hlásenia</source>
        <translation>Incorrect declaration type</translation>
    </message>
    <message>
        <source>Nesprávne množstvo</source>
        <translation>Incorrect quantity</translation>
    </message>
    <message>
        <source>Nesprávna hmotnosť</source>
        <translation>Incorrect mass</translation>
    </message>
    <message>
        <source>Nesprávna suma</source>
        <translation>Incorrect amount</translation>
    </message>
    <message>
        <source>Intrastat systém v Slovenskej republike funguje od mája 2004, staršie obdobie nie je podporované</source>
        <translation>The Intrastat system in the Slovak Republic has been running since May 2004, an earlier period is not supported</translation>
    </message>
    <message>
        <source>Prebieha import údajov, čakajte... List č. %1, položka č. %2</source>
        <translation>Importing data, please wait... Sheet no. %1, item no. %2</translation>
    </message>
    <message>
        <source>Prebieha import údajov, čakajte... Hlásenie č. %1, položka č. %2</source>
        <translation>Importing data, please wait... Declaration no. %1, item no. %2</translation>
    </message>
    <message>
        <source>Chybná štruktúra XML súboru</source>
        <translation>Wrong structure of the XML file</translation>
    </message>
    <message>
        <source> (riadok %1)</source>
        <translation> (line %1)</translation>
    </message>
    <message>
        <source>Chýbajúci TAG INTRASTAT</source>
        <translation>Missing TAG INTRASTAT</translation>
    </message>
    <message>
        <source>Chýbajúci TAG INSTAT</source>
        <translation>Missing TAG INSTAT</translation>
    </message>
    <message>
        <source>Nesprávne číslo hlásenia (declarationId)</source>
        <translation>Incorrect declaration number (declarationId)</translation>
    </message>
    <message>
        <source>Nesprávne obdobie (referencePeriod)</source>
        <translation>Incorrect period (referencePeriod)</translation>
    </message>
    <message>
        <source>Nesprávny mesiac (referencePeriod)</source>
        <translation>Incorrect month (referencePeriod)</translation>
    </message>
    <message>
        <source>Nesprávny rok (referencePeriod)</source>
        <translation>Incorrect year (referencePeriod)</translation>
    </message>
    <message>
        <source>Opravné hlásenie nie je možné importovať</source>
        <translation>A correcting declaration cannot be imported</translation>
    </message>
    <message>
        <source>Neznámy funkčný kód hlásenia (functionCode)</source>
        <translation>Unknown function code of the declaration (functionCode)</translation>
    </message>
    <message>
        <source>Nesprávny druh hlásenia (declarationTypeCode)</source>
        <translation>Incorrect declaration kind (declarationTypeCode)</translation>
    </message>
    <message>
        <source>Nesprávny typ hlásenia (flowCode)</source>
        <translation>Incorrect declaration type (flowCode)</translation>
    </message>
    <message>
        <source>Nesprávne množstvo (quantityInSU)</source>
        <translation>Incorrect quantity (quantityInSU)</translation>
    </message>
    <message>
        <source>Nesprávna hmotnosť (netMass)</source>
        <translation>Incorrect mass (netMass)</translation>
    </message>
    <message>
        <source>Nesprávna suma (invoicedAmount)</source>
        <translation>Incorrect amount (invoicedAmount)</translation>
    </message>
    <message>
        <source>Súbor %1 neexistuje</source>
        <translation>The file %1 does not exist</translation>
    </message>
    <message>
        <source>Zošit nemá časť %1</source>
        <translation>The workbook has no part %1</translation>
    </message>
    <message>
        <source>Časť %1 by sa rozbalila na %2 bajtov; taký zošit sa nečíta</source>
        <translation>The part %1 would unpack to %2 bytes; such a workbook is not read</translation>
    </message>
    <message>
        <source>Časť %1 zošita sa nedá čítať: %2</source>
        <translation>The part %1 of the workbook cannot be read: %2</translation>
    </message>
    <message>
        <source>Časť %1 zošita je poškodená: %2</source>
        <translation>The part %1 of the workbook is damaged: %2</translation>
    </message>
    <message>
        <source>Časť %1 zošita je poškodená (riadok %2): %3</source>
        <translation>The part %1 of the workbook is damaged (line %2): %3</translation>
    </message>
    <message>
        <source>Súbor nie je zošit programu Excel (xlsx): %1</source>
        <translation>The file is not an Excel workbook (xlsx): %1</translation>
    </message>
    <message>
        <source>Súbor nie je zošit programu Excel (xlsx): chýba v ňom %1</source>
        <translation>The file is not an Excel workbook (xlsx): %1 is missing</translation>
    </message>
    <message>
        <source>List nemá v zošite svoju časť</source>
        <translation>The sheet has no part in the workbook</translation>
    </message>
    <message>
        <source>Časť %1 zošita je neúplná</source>
        <translation>The part %1 of the workbook is incomplete</translation>
    </message>
    <message>
        <source>Súbor nie je zošit programu Excel 97-2003 (xls) alebo je poškodený (%1)</source>
        <translation>The file is not an Excel 97-2003 workbook (xls) or it is damaged (%1)</translation>
    </message>
    <message>
        <source>Zošit je chránený heslom</source>
        <translation>The workbook is protected by a password</translation>
    </message>
    <message>
        <source>List sa nedá čítať</source>
        <translation>The sheet cannot be read</translation>
    </message>
    <message>
        <source>Bunka sa nedá čítať</source>
        <translation>A cell cannot be read</translation>
    </message>
    <message>
        <source>Súbor je väčší ako %1 MB</source>
        <translation>The file is larger than %1 MB</translation>
    </message>
    <message>
        <source>Súbor nie je textový (CSV)</source>
        <translation>The file is not a text (CSV) file</translation>
    </message>
    <message>
        <source>Úvodzovky na riadku %1 nie sú uzavreté</source>
        <translation>The quotes on line %1 are not closed</translation>
    </message>
    <message>
        <source> List č.: %1</source>
        <translation> Sheet no.: %1</translation>
    </message>
    <message>
        <source>, riadok: %1</source>
        <translation>, row: %1</translation>
    </message>
    <message>
        <source>, stĺpec: %1</source>
        <translation>, column: %1</translation>
    </message>
    <message>
        <source> Hlásenie č.: %1</source>
        <translation> Declaration no.: %1</translation>
    </message>
    <message>
        <source>, položka č.: %1</source>
        <translation>, item no.: %1</translation>
    </message>
</context>
<context>
    <name>ImportCheck</name>
    <message>
        <source>Hlásenie o dovoze tovaru v rámci EÚ č. %1, obdobie %2/%3 už existuje</source>
        <translation>Declaration of arrivals of goods within the EU no. %1, period %2/%3 already exists</translation>
    </message>
    <message>
        <source>Hlásenie o vývoze tovaru v rámci EÚ č. %1, obdobie %2/%3 už existuje</source>
        <translation>Declaration of dispatches of goods within the EU no. %1, period %2/%3 already exists</translation>
    </message>
    <message>
        <source>Hlásenie o dovoze tovaru v rámci EÚ č. %1, obdobie %2/%3</source>
        <translation>Declaration of arrivals of goods within the EU no. %1, period %2/%3</translation>
    </message>
    <message>
        <source>Hlásenie o vývoze tovaru v rámci EÚ č. %1, obdobie %2/%3</source>
        <translation>Declaration of dispatches of goods within the EU no. %1, period %2/%3</translation>
    </message>
    <message>
        <source>Súbor neobsahuje žiadne hlásenie</source>
        <translation>The file holds no declaration</translation>
    </message>
    <message>
        <source>Prebieha kontrola údajov, čakajte... Hlásenie č. %1</source>
        <translation>Checking data, please wait... Declaration no. %1</translation>
    </message>
    <message>
        <source>Zjednodušené hlásenie nie je povolené</source>
        <translation>A simplified declaration is not allowed</translation>
    </message>
    <message>
        <source>Hlásenie neobsahuje žiadne položky</source>
        <translation>The declaration holds no items</translation>
    </message>
    <message>
        <source> (kód tovaru: %1)</source>
        <translation> (commodity code: %1)</translation>
    </message>
    <message>
        <source>Varovanie: </source>
        <translation>Warning: </translation>
    </message>
    <message>
        <source>Prebieha kontrola údajov, čakajte... Hlásenie č. %1, položka č. %2</source>
        <translation>Checking data, please wait... Declaration no. %1, item no. %2</translation>
    </message>
    <message>
        <source>Prebieha vkladanie údajov, čakajte... Hlásenie č. %1</source>
        <translation>Inserting data, please wait... Declaration no. %1</translation>
    </message>
    <message>
        <source>Prerušené</source>
        <translation>Interrupted</translation>
    </message>
    <message>
        <source>Chcete pridať položky do tohto hlásenia ?</source>
        <translation>Do you want to add the items to this declaration?</translation>
    </message>
    <message>
        <source>Prebieha vkladanie údajov, čakajte... Hlásenie č. %1, položka č. %2</source>
        <translation>Inserting data, please wait... Declaration no. %1, item no. %2</translation>
    </message>
    <message>
        <source>Chyba pri zápise hlásenia</source>
        <translation>Error writing the declaration</translation>
    </message>
    <message>
        <source>Záznamy boli vložené do databázy</source>
        <translation>The records were inserted into the database</translation>
    </message>
    <message>
        <source>Žiadne záznamy neboli vložené do databázy</source>
        <translation>No records were inserted into the database</translation>
    </message>
    <message>
        <source>Zoznam chýb pri importe údajov</source>
        <translation>List of errors of the data import</translation>
    </message>
</context>
<context>
    <name>Txlsimport_f</name>
    <message>
        <source>Import hlásení</source>
        <translation>Import of declarations</translation>
    </message>
    <message>
        <source>Import údajov z formátu</source>
        <translation>Import data from the format</translation>
    </message>
    <message>
        <source>XML/INTRASTAT</source>
        <translation>XML/INTRASTAT</translation>
    </message>
    <message>
        <source>XML/INSTAT</source>
        <translation>XML/INSTAT</translation>
    </message>
    <message>
        <source>XLSX (XLS)</source>
        <translation>XLSX (XLS)</translation>
    </message>
    <message>
        <source>&amp;Názov súboru: *</source>
        <translation>&amp;File name: *</translation>
    </message>
    <message>
        <source>&amp;Importovať</source>
        <translation>&amp;Import</translation>
    </message>
    <message>
        <source>Vložiť do databázy</source>
        <translation>Insert into database</translation>
    </message>
    <message>
        <source>Zoznam chýb:</source>
        <translation>List of errors:</translation>
    </message>
    <message>
        <source>Export chýb do Excelu</source>
        <translation>Export errors to Excel</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Súbory XML (*.xml)</source>
        <translation>XML files (*.xml)</translation>
    </message>
    <message>
        <source>Všetky súbory (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Súbory Microsoft Excel (*.xlsx)</source>
        <translation>Microsoft Excel files (*.xlsx)</translation>
    </message>
    <message>
        <source>Súbory Microsoft Excel 97-2003 (*.xls)</source>
        <translation>Microsoft Excel 97-2003 files (*.xls)</translation>
    </message>
    <message>
        <source>Súbory CSV (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Výber súboru na import</source>
        <translation>Choose the file to import</translation>
    </message>
    <message>
        <source>Súbor %1 neexistuje</source>
        <translation>The file %1 does not exist</translation>
    </message>
    <message>
        <source>Pri importe z formátu XML/INSTAT budú údaje o spravodajskej jednotke ignorované.</source>
        <translation>When importing from the XML/INSTAT format the data of the reporting unit will be ignored.</translation>
    </message>
    <message>
        <source>Importované budú len položky hlásenia</source>
        <translation>Only the items of the declaration will be imported</translation>
    </message>
    <message>
        <source>Prebieha import údajov, čakajte...</source>
        <translation>Importing data, please wait...</translation>
    </message>
    <message>
        <source>Prerušené</source>
        <translation>Interrupted</translation>
    </message>
    <message>
        <source>Chyba pri kontrole údajov</source>
        <translation>Error checking the data</translation>
    </message>
    <message>
        <source>Uložiť ako</source>
        <translation>Save as</translation>
    </message>
</context>
<context>
    <name>ItemValidator</name>
    <message>
        <source>Kód tovaru je rovnaký ako hodnota tovaru</source>
        <translation>The commodity code is the same as the value of the goods</translation>
    </message>
    <message>
        <source>Chybné IČD partnera</source>
        <translation>Wrong partner's VAT number</translation>
    </message>
    <message>
        <source>Chybný formát IČD partnera</source>
        <translation>Wrong format of the partner's VAT number</translation>
    </message>
</context>
</TS>
