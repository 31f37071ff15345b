<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="sk_SK">
<context>
    <name>Access</name>
    <message>
        <source>Na túto funkciu nemáte potrebnú prioritu</source>
        <translation>You do not have the priority needed for this function</translation>
    </message>
    <message>
        <source>Používateľ: %1</source>
        <translation>User: %1</translation>
    </message>
    <message>
        <source>Spravodajská jednotka: %1</source>
        <translation>Reporting unit: %1</translation>
    </message>
    <message>
        <source>Org.jedn.: %1</source>
        <translation>Org. unit: %1</translation>
    </message>
    <message>
        <source>Používateľ %1 nemá priradenú žiadnu spravodajskú jednotku</source>
        <translation>User %1 is not assigned any reporting unit</translation>
    </message>
    <message>
        <source>Spravodajskú jednotku priradíte používateľovi pomocou funkcie Číselníky-&gt;Používatelia-&gt;Priradenie spravodajských jednotiek používateľom</source>
        <translation>Assign a reporting unit to the user through Code lists-&gt;Users-&gt;Assigning reporting units to users</translation>
    </message>
</context>
<context>
    <name>AddItem</name>
    <message>
        <source>Hlásenie č. %1 za obdobie %2/%3 neexistuje</source>
        <translation>Declaration no. %1 for the period %2/%3 does not exist</translation>
    </message>
    <message>
        <source>Do hlásenia č. %1 nie je možné pridať položku (hlásenie je odoslané, opravné alebo zrušené)</source>
        <translation>No item can be added to declaration no. %1 (the declaration is sent, a correction or cancelled)</translation>
    </message>
    <message>
        <source>Chyba pri zápise hlásenia</source>
        <translation>Error writing the declaration</translation>
    </message>
</context>
<context>
    <name>Backup</name>
    <message>
        <source>Archívne súbory ZIP (*.zip);;Všetky súbory (*.*)</source>
        <translation>ZIP archives (*.zip);;All files (*.*)</translation>
    </message>
    <message>
        <source>Uložiť zálohu ako</source>
        <translation>Save the backup as</translation>
    </message>
    <message>
        <source>Obnoviť zo súboru</source>
        <translation>Restore from file</translation>
    </message>
    <message>
        <source>Zálohovanie údajov, čakajte...</source>
        <translation>Backing up the data, please wait...</translation>
    </message>
    <message>
        <source>Obnova zo zálohy, čakajte...</source>
        <translation>Restoring the data, please wait...</translation>
    </message>
    <message>
        <source>Súbor: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>Zápis archívu</source>
        <translation>Writing the archive</translation>
    </message>
    <message>
        <source>Kontrola: %1</source>
        <translation>Checking: %1</translation>
    </message>
    <message>
        <source>Kópia: %1</source>
        <translation>Copying: %1</translation>
    </message>
    <message>
        <source>Databáza: %1</source>
        <translation>Database: %1</translation>
    </message>
    <message>
        <source>Chyba pri obnove zo zálohy</source>
        <translation>Error while restoring from the backup</translation>
    </message>
    <message>
        <source>Záloha je chybná alebo nekompletná</source>
        <translation>The backup is faulty or incomplete</translation>
    </message>
    <message>
        <source>Súbor %1 nemá štruktúru svojej databázy</source>
        <translation>The file %1 does not have the structure of its database</translation>
    </message>
    <message>
        <source>Položka %1 má nedovolenú cestu</source>
        <translation>The entry %1 has a path that is not allowed</translation>
    </message>
    <message>
        <source>Položka %1 do zálohy nepatrí</source>
        <translation>The entry %1 does not belong in a backup</translation>
    </message>
    <message>
        <source>Položka %1 nie je obyčajný súbor</source>
        <translation>The entry %1 is not a plain file</translation>
    </message>
    <message>
        <source>Položka %1 je zašifrovaná</source>
        <translation>The entry %1 is encrypted</translation>
    </message>
    <message>
        <source>Položka %1 má nepodporovaný spôsob kompresie</source>
        <translation>The entry %1 uses an unsupported compression method</translation>
    </message>
    <message>
        <source>Položka %1 udáva nemožnú veľkosť</source>
        <translation>The entry %1 declares an impossible size</translation>
    </message>
    <message>
        <source>V zálohe chýba %1</source>
        <translation>The backup lacks %1</translation>
    </message>
    <message>
        <source>Na disku nie je dosť miesta pre obnovu (%1 bajtov)</source>
        <translation>There is not enough disk space for the restore (%1 bytes)</translation>
    </message>
    <message>
        <source>Súbor %1 nie je databáza</source>
        <translation>The file %1 is not a database</translation>
    </message>
    <message>
        <source>Položka %1 je väčšia, než udáva</source>
        <translation>The entry %1 is larger than it declares</translation>
    </message>
    <message>
        <source>Položka %1 je neúplná</source>
        <translation>The entry %1 is incomplete</translation>
    </message>
    <message>
        <source>Priečinok %1 sa nedá vytvoriť</source>
        <translation>The folder %1 cannot be created</translation>
    </message>
    <message>
        <source>Súbor %1 sa nedá skopírovať</source>
        <translation>The file %1 cannot be copied</translation>
    </message>
    <message>
        <source>Súbor %1 sa nedá prepísať</source>
        <translation>The file %1 cannot be overwritten</translation>
    </message>
    <message>
        <source>Zálohovanie údajov neprebehlo úspešne</source>
        <translation>The data backup did not succeed</translation>
    </message>
    <message>
        <source>Zálohovanie údajov prebehlo úspešne</source>
        <translation>The data backup succeeded</translation>
    </message>
    <message>
        <source>Chcete naozaj spustiť obnovu zo zálohy ?</source>
        <translation>Do you really want to restore from the backup?</translation>
    </message>
    <message>
        <source>Otázka</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Súbor %1 sa nedá zmazať</source>
        <translation>The file %1 cannot be deleted</translation>
    </message>
    <message>
        <source>Súbor %1 sa nedá premenovať</source>
        <translation>The file %1 cannot be renamed</translation>
    </message>
    <message>
        <source>Obnova zo zálohy neprebehla úspešne</source>
        <translation>The restore from the backup did not succeed</translation>
    </message>
    <message>
        <source>Obnova zo zálohy prebehla úspešne</source>
        <translation>The restore from the backup succeeded</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>Príkaz vyžaduje prihlásenie: --user MENO</source>
        <translation>The command requires a login: --user NAME</translation>
    </message>
    <message>
        <source>Používateľ %1 nemá priradenú spravodajskú jednotku %2</source>
        <translation>User %1 is not assigned the reporting unit %2</translation>
    </message>
    <message>
        <source>Chýba dodaná databáza %1</source>
        <translation>The shipped database %1 is missing</translation>
    </message>
    <message>
        <source>Databáza %1 už existuje, nič sa neprepísalo</source>
        <translation>The database %1 already exists; nothing was overwritten</translation>
    </message>
    <message>
        <source>Priečinok %1 sa nedá vytvoriť</source>
        <translation>The folder %1 cannot be created</translation>
    </message>
    <message>
        <source>Súbor %1 sa nedá zapísať</source>
        <translation>The file %1 cannot be written</translation>
    </message>
    <message>
        <source>Príkaz potrebuje prihláseného používateľa (--user)</source>
        <translation>The command needs a logged-in user (--user)</translation>
    </message>
    <message>
        <source>Na túto funkciu nemáte potrebnú prioritu</source>
        <translation>You do not have the priority this function needs</translation>
    </message>
    <message>
        <source>Spravodajská jednotka nemá prihlasovacie meno na portál; zadajte --portal-user</source>
        <translation>The reporting unit has no portal login name; give --portal-user</translation>
    </message>
    <message>
        <source>Súbor %1 sa nedá otvoriť: %2</source>
        <translation>The file %1 cannot be opened: %2</translation>
    </message>
    <message>
        <source>Súbor %1 neuložil tento program alebo bol odvtedy zmenený; po odoslaní sa žiadne hlásenie neoznačí ako odoslané</source>
        <translation>The file %1 was not saved by this program or has changed since; after sending, no declaration will be marked as sent</translation>
    </message>
    <message>
        <source>; odošlite ho s --yes</source>
        <translation>; send it with --yes</translation>
    </message>
    <message>
        <source> -&gt; Áno</source>
        <translation> -&gt; Yes</translation>
    </message>
    <message>
        <source> -&gt; Nie</source>
        <translation> -&gt; No</translation>
    </message>
</context>
<context>
    <name>DateField</name>
    <message>
        <source>d.m.rrrr</source>
        <translation>d.m.yyyy</translation>
    </message>
</context>
<context>
    <name>Declaration</name>
    <message>
        <source>Hodnota tovaru (Sk)</source>
        <translation>Value of goods (SKK)</translation>
    </message>
    <message>
        <source>Hodnota tovaru (€)</source>
        <translation>Value of goods (€)</translation>
    </message>
    <message>
        <source>Sčítavate hlásenia do roku %1 vykazované v SKK a hlásenia od roku %2 vykazované v €.</source>
        <translation>You are adding up declarations up to %1 reported in SKK and declarations from %2 reported in €.</translation>
    </message>
</context>
<context>
    <name>DeclarationEditor</name>
    <message>
        <source>Typ hlásenia musí byť vyplnený</source>
        <translation>The declaration type must be filled in</translation>
    </message>
    <message>
        <source>Chybný rok</source>
        <translation>Wrong year</translation>
    </message>
    <message>
        <source>Chybný mesiac</source>
        <translation>Invalid month</translation>
    </message>
    <message>
        <source>Intrastat systém v Slovenskej republike funguje od mája 2004, staršie obdobie nie je podporované</source>
        <translation>Intrastat in the Slovak Republic runs from May 2004; earlier periods are not supported</translation>
    </message>
    <message>
        <source>Spravodajská jednotka nemá na danom toku spravodajskú povinnosť.</source>
        <translation>The reporting unit has no reporting obligation for this flow.</translation>
    </message>
    <message>
        <source>Nastavte ju pomocou Číselníky-&gt;Spravodajské jednotky-&gt;Opraviť</source>
        <translation>Set it through Code lists-&gt;Reporting units-&gt;Edit</translation>
    </message>
    <message>
        <source>Pozor, zapisujete hlásenie za neskoršie obdobie ako aktuálne</source>
        <translation>Note: you are entering a declaration for a period later than the current one</translation>
    </message>
    <message>
        <source>Pozor, colný sadzobník pre rok %1 nie je k dispozícii</source>
        <translation>Note: the tariff for the year %1 is not available</translation>
    </message>
    <message>
        <source>Aktualizujte si program aj colný sadzobník na novšiu verziu cez Nápoveda-&gt;Aktualizácie</source>
        <translation>Update the program and the tariff to a newer version through Help-&gt;Updates</translation>
    </message>
    <message>
        <source>V danom mesiaci je už zapísané nulové hlásenie</source>
        <translation>A nil declaration is already entered in this month</translation>
    </message>
    <message>
        <source>Chcete naozaj zapísať ďalšie hlásenie ?</source>
        <translation>Do you really want to enter another declaration?</translation>
    </message>
    <message>
        <source>V danom mesiaci je už zapísané zjednodušené hlásenie</source>
        <translation>A simplified declaration is already entered in this month</translation>
    </message>
    <message>
        <source>Pozor, u hlásení za vykazované obdobie počnúc 01/2009 sa hodnota tovaru udáva v EURách</source>
        <translation>Note: in declarations for periods from 01/2009 on, the value of goods is given in euros</translation>
    </message>
    <message>
        <source>Hlásenie za daný mesiac už existuje.</source>
        <translation>A declaration for this month already exists.</translation>
    </message>
    <message>
        <source>Chcete naozaj zapísať nulové hlásenie ?</source>
        <translation>Do you really want to enter a nil declaration?</translation>
    </message>
    <message>
        <source>Nulové hlásenie bolo zapísané</source>
        <translation>The nil declaration has been entered</translation>
    </message>
    <message>
        <source>Chcete naozaj zmazať položku hlásenia ?</source>
        <translation>Do you really want to delete the declaration item?</translation>
    </message>
    <message>
        <source>Chcete kopírovať položku č. %1 ?</source>
        <translation>Do you want to copy item no. %1?</translation>
    </message>
    <message>
        <source>Položka č. %1 je kumulovaná z iných položiek.</source>
        <translation>Item no. %1 is cumulated from other items.</translation>
    </message>
    <message>
        <source>Pri kopírovaní sa prenesie len výsledná položka. Pokračovať ?</source>
        <translation>Only the resulting item is copied. Continue?</translation>
    </message>
    <message>
        <source>Chybné poradové číslo</source>
        <translation>Wrong sequence number</translation>
    </message>
    <message>
        <source>Hlásenie s por. číslom %1 už v danom mesiaci existuje</source>
        <translation>A declaration with sequence number %1 already exists in this month</translation>
    </message>
    <message>
        <source>Hlásenie za obdobie %1/%2 už existuje</source>
        <translation>A declaration for the period %1/%2 already exists</translation>
    </message>
    <message>
        <source>Hlásenie musí mať aspoň jednu položku</source>
        <translation>The declaration must have at least one item</translation>
    </message>
    <message>
        <source>Žiadna položka nebola opravená, preto bude hlásenie vrátené do stavu po odoslaní.</source>
        <translation>No item was corrected, so the declaration returns to its state after sending.</translation>
    </message>
    <message>
        <source>Ako dátum odoslania hlásenia bude nastavený aktuálny dátum</source>
        <translation>Today&apos;s date will be set as the date the declaration was sent</translation>
    </message>
    <message>
        <source>Č.položky</source>
        <translation>Item no.</translation>
    </message>
    <message>
        <source>Kód tovaru</source>
        <translation>Commodity code</translation>
    </message>
    <message>
        <source>Hodnota tovaru</source>
        <translation>Value of goods</translation>
    </message>
    <message>
        <source>Štát zaslania</source>
        <translation>State of consignment</translation>
    </message>
    <message>
        <source>Región určenia</source>
        <translation>Region of destination</translation>
    </message>
    <message>
        <source>Štát určenia</source>
        <translation>State of destination</translation>
    </message>
    <message>
        <source>IČD partnera</source>
        <translation>Partner VAT no.</translation>
    </message>
    <message>
        <source>Región pôvodu</source>
        <translation>Region of origin</translation>
    </message>
    <message>
        <source>Čistá hmotnosť</source>
        <translation>Net mass</translation>
    </message>
    <message>
        <source>Množstvo</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Kód obchodu 1</source>
        <translation>Transaction code 1</translation>
    </message>
    <message>
        <source>Kód obchodu 2</source>
        <translation>Transaction code 2</translation>
    </message>
    <message>
        <source>Druh dopravy</source>
        <translation>Transport</translation>
    </message>
    <message>
        <source>Dod.podmienky</source>
        <translation>Delivery terms</translation>
    </message>
    <message>
        <source>Krajina pôvodu</source>
        <translation>Country of origin</translation>
    </message>
    <message>
        <source>Otázka</source>
        <translation>Question</translation>
    </message>
</context>
<context>
    <name>DeclarationForm</name>
    <message>
        <source>Hlásenie č. %1 za obdobie %2/%3 neexistuje</source>
        <translation>Declaration no. %1 for the period %2/%3 does not exist</translation>
    </message>
    <message>
        <source>1 Spravodajská jednotka</source>
        <translation>1 Reporting unit</translation>
    </message>
    <message>
        <source>Názov</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Ulica</source>
        <translation>Street</translation>
    </message>
    <message>
        <source>PSČ</source>
        <translation>Postcode</translation>
    </message>
    <message>
        <source>Obec</source>
        <translation>Town</translation>
    </message>
    <message>
        <source>Identif. číslo pre DPH</source>
        <translation>VAT identification number</translation>
    </message>
    <message>
        <source>Číslo organ. jednotky</source>
        <translation>Organisational unit number</translation>
    </message>
    <message>
        <source>2 Zástupca</source>
        <translation>2 Representative</translation>
    </message>
    <message>
        <source>Hlásenie</source>
        <translation>Declaration</translation>
    </message>
    <message>
        <source>o vývoze tovaru</source>
        <translation>of dispatches of goods</translation>
    </message>
    <message>
        <source>o dovoze tovaru</source>
        <translation>of arrivals of goods</translation>
    </message>
    <message>
        <source>v rámci EÚ</source>
        <translation>within the EU</translation>
    </message>
    <message>
        <source>Registrované</source>
        <translation>Registered</translation>
    </message>
    <message>
        <source>ŠÚ SR</source>
        <translation>SO SR</translation>
    </message>
    <message>
        <source>3 Obdobie</source>
        <translation>3 Period</translation>
    </message>
    <message>
        <source>4 Celkový počet
položiek</source>
        <translation>4 Total number
of items</translation>
    </message>
    <message>
        <source>5a) Poradové číslo
hlásenia v
sledovanom období</source>
        <translation>5a) Sequence number
of the declaration
in the period</translation>
    </message>
    <message>
        <source>5b) Poradové číslo
opravného hlásenia</source>
        <translation>5b) Sequence number
of the correction</translation>
    </message>
    <message>
        <source>Spravodajská</source>
        <translation>The reporting</translation>
    </message>
    <message>
        <source>jednotka</source>
        <translation>unit submits</translation>
    </message>
    <message>
        <source>predloží</source>
        <translation>the</translation>
    </message>
    <message>
        <source>hlásenie do</source>
        <translation>declaration by</translation>
    </message>
    <message>
        <source>15. kalendár-</source>
        <translation>the 15th calen-</translation>
    </message>
    <message>
        <source>neho dňa</source>
        <translation>dar day</translation>
    </message>
    <message>
        <source>po skončení</source>
        <translation>after the end</translation>
    </message>
    <message>
        <source>sledovaného</source>
        <translation>of the reference</translation>
    </message>
    <message>
        <source>obdobia.</source>
        <translation>period.</translation>
    </message>
    <message>
        <source>9 Hodnota tovaru (v Sk)</source>
        <translation>9 Value of goods (in SKK)</translation>
    </message>
    <message>
        <source>9 Hodnota tovaru (v EUR)</source>
        <translation>9 Value of goods (in EUR)</translation>
    </message>
    <message>
        <source>6 Poradové číslo
položky</source>
        <translation>6 Item
number</translation>
    </message>
    <message>
        <source>7 Opis tovaru</source>
        <translation>7 Description of goods</translation>
    </message>
    <message>
        <source>8 Kód tovaru</source>
        <translation>8 Commodity code</translation>
    </message>
    <message>
        <source>10 Členský
štát určenia</source>
        <translation>10 Member state
of destination</translation>
    </message>
    <message>
        <source>11 Región
pôvodu</source>
        <translation>11 Region
of origin</translation>
    </message>
    <message>
        <source>12 Krajina
pôvodu</source>
        <translation>12 Country
of origin</translation>
    </message>
    <message>
        <source>13 Čistá
hmotnosť (kg)</source>
        <translation>13 Net
mass (kg)</translation>
    </message>
    <message>
        <source>14 Množstvo v dodat.
merných jednotkách</source>
        <translation>14 Quantity in
supplementary units</translation>
    </message>
    <message>
        <source>15 Druh
obchodu</source>
        <translation>15 Nature of
transaction</translation>
    </message>
    <message>
        <source>16 Dodacie
podmienky</source>
        <translation>16 Delivery
terms</translation>
    </message>
    <message>
        <source>17 Druh
dopravy</source>
        <translation>17 Mode of
transport</translation>
    </message>
    <message>
        <source>18 IČ DPH partnera
v členskom štáte určenia</source>
        <translation>18 Partner&apos;s VAT number
in the member state of destination</translation>
    </message>
    <message>
        <source>10 Členský
štát zaslania</source>
        <translation>10 Member state
of consignment</translation>
    </message>
    <message>
        <source>11 Región
určenia</source>
        <translation>11 Region
of destination</translation>
    </message>
    <message>
        <source>A Podpis štatutárneho zástupcu alebo ním poverenej osoby:</source>
        <translation>A Signature of the statutory representative or of the person authorised by them:</translation>
    </message>
    <message>
        <source>Pečiatka:</source>
        <translation>Stamp:</translation>
    </message>
    <message>
        <source>Dátum:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>B Hlásenie zostavil</source>
        <translation>B Declaration prepared by</translation>
    </message>
    <message>
        <source>Meno a priezvisko:</source>
        <translation>Name and surname:</translation>
    </message>
    <message>
        <source>Adresa:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>Tel. č.:</source>
        <translation>Phone:</translation>
    </message>
    <message>
        <source>E-mail:</source>
        <translation>E-mail:</translation>
    </message>
    <message>
        <source>Ochrana dôverných údajov je zaručená zákonom č. 540/2001 Z. z. o štátnej štatistike v znení neskorších predpisov. Ochranu osobných údajov upravuje zákon č. 18/2018 Z. z. </source>
        <translation>The protection of confidential data is guaranteed by Act No. 540/2001 Coll. on State Statistics, as amended. The protection of personal data is governed by Act No. 18/2018 Coll. </translation>
    </message>
    <message>
        <source>o ochrane osobných údajov. Za ochranu dôverných a osobných údajov zodpovedá Štatistický úrad SR, ktorý na ich ochranu prijal vhodné technické a organizačné opatrenia.</source>
        <translation>on the Protection of Personal Data. The Statistical Office of the SR is responsible for protecting confidential and personal data and has taken suitable technical and organisational measures to protect them.</translation>
    </message>
    <message>
        <source>Strana č. %1 / %2</source>
        <translation>Page %1 / %2</translation>
    </message>
</context>
<context>
    <name>DeclarationOverview</name>
    <message>
        <source>Vývoz</source>
        <translation>Dispatches</translation>
    </message>
    <message>
        <source>Dovoz</source>
        <translation>Arrivals</translation>
    </message>
    <message>
        <source>Hlásenie je nulové</source>
        <translation>The declaration is a nil declaration</translation>
    </message>
    <message>
        <source>Hlásenie je zrušené</source>
        <translation>The declaration is cancelled</translation>
    </message>
    <message>
        <source>Nulové hlásenie, ktoré už bolo odoslané, nie je možné opraviť.</source>
        <translation>A nil declaration that has already been sent cannot be corrected.</translation>
    </message>
    <message>
        <source>Zapíšte riadne hlásenie</source>
        <translation>Enter a regular declaration</translation>
    </message>
    <message>
        <source>Zrušené hlásenie nie je možné opraviť</source>
        <translation>A cancelled declaration cannot be corrected</translation>
    </message>
    <message>
        <source>Hlásenie je nulové. Chcete ho opraviť ?</source>
        <translation>The declaration is a nil declaration. Do you want to correct it?</translation>
    </message>
    <message>
        <source>Chcete naozaj zrušiť aktuálne hlásenie ?</source>
        <translation>Do you really want to cancel the current declaration?</translation>
    </message>
    <message>
        <source>Hlásenie ešte nebolo odoslané a nie je možné ho zrušiť.</source>
        <translation>The declaration has not been sent yet and cannot be cancelled.</translation>
    </message>
    <message>
        <source>Ak chcete vymazať hlásenie z databázy, použite tlačidlo Zmazať</source>
        <translation>To remove the declaration from the database, use the Delete button</translation>
    </message>
    <message>
        <source>Hlásenie už bolo zrušené</source>
        <translation>The declaration has already been cancelled</translation>
    </message>
    <message>
        <source>Hlásenie už bolo odoslané</source>
        <translation>The declaration has already been sent</translation>
    </message>
    <message>
        <source>Jeho zrušenie spôsobí, že bude odoslané rušiace hlásenie.</source>
        <translation>Cancelling it means that a cancellation will be sent.</translation>
    </message>
    <message>
        <source>Chcete pokračovať ?</source>
        <translation>Do you want to continue?</translation>
    </message>
    <message>
        <source>Chcete naozaj zmazať aktuálne hlásenie ?</source>
        <translation>Do you really want to delete the current declaration?</translation>
    </message>
    <message>
        <source>Táto operácia spôsobí vymazanie hlásenia z databázy a je nevratná</source>
        <translation>This removes the declaration from the database and cannot be undone</translation>
    </message>
    <message>
        <source>Označiť hlásenie ako odoslané ?</source>
        <translation>Mark the declaration as sent?</translation>
    </message>
    <message>
        <source>Typ hlásenia</source>
        <translation>Declaration type</translation>
    </message>
    <message>
        <source>Mesiac</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Rok</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Por. číslo</source>
        <translation>Seq. no.</translation>
    </message>
    <message>
        <source>Dátum posl. zmeny</source>
        <translation>Last changed</translation>
    </message>
    <message>
        <source>Dátum odoslania</source>
        <translation>Date sent</translation>
    </message>
    <message>
        <source>Otázka</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Varovanie</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Pomocník</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Neexistuje súbor s nápovedou </source>
        <translation>The help file does not exist: </translation>
    </message>
    <message>
        <source>help</source>
        <translation>help/en</translation>
    </message>
</context>
<context>
    <name>InstatReader</name>
    <message>
        <source>Chybná štruktúra XML súboru</source>
        <translation>Wrong structure of the XML file</translation>
    </message>
    <message>
        <source>Chýbajúci TAG INSTAT</source>
        <translation>Missing INSTAT tag</translation>
    </message>
    <message>
        <source>Chýbajúci TAG ENVELOPE</source>
        <translation>Missing ENVELOPE tag</translation>
    </message>
    <message>
        <source>Chyba pri parsovaní XML súboru</source>
        <translation>Error parsing the XML file</translation>
    </message>
    <message>
        <source>Iná chyba</source>
        <translation>Other error</translation>
    </message>
    <message>
        <source>Žiadne hlásenie</source>
        <translation>No declaration</translation>
    </message>
    <message>
        <source>Chyba: %1 - %2</source>
        <translation>Error: %1 - %2</translation>
    </message>
    <message>
        <source>Neznáme kódovanie %1</source>
        <translation>Unknown encoding %1</translation>
    </message>
    <message>
        <source>Text nie je v kódovaní %1</source>
        <translation>The text is not in the encoding %1</translation>
    </message>
    <message>
        <source>Riadok: &quot;%1&quot; - &quot;%2&quot;</source>
        <translation>Line: &quot;%1&quot; - &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Súbor nebol načítaný</source>
        <translation>The file was not read</translation>
    </message>
    <message>
        <source>Súbor obsahuje deklaráciu typu dokumentu (DOCTYPE); taký súbor sa neodosiela</source>
        <translation>The file contains a document type declaration (DOCTYPE); such a file is not sent</translation>
    </message>
    <message>
        <source>Súbor bez hlavičky nie je správny XML dokument: %1</source>
        <translation>The file without its header is not a well-formed XML document: %1</translation>
    </message>
</context>
<context>
    <name>ItemRangeChoice</name>
    <message>
        <source>* od</source>
        <translation>* from</translation>
    </message>
    <message>
        <source>* do</source>
        <translation>* to</translation>
    </message>
</context>
<context>
    <name>ItemValidator</name>
    <message>
        <source>Kód tovaru musí byť vyplnený a musí byť osemmiestny</source>
        <translation>The commodity code must be filled in and have eight digits</translation>
    </message>
    <message>
        <source>Kód tovaru nebol nájdený v colnom sadzobníku</source>
        <translation>The commodity code was not found in the customs tariff</translation>
    </message>
    <message>
        <source>Hodnota tovaru musí byť väčšia ako 0</source>
        <translation>The value of goods must be greater than 0</translation>
    </message>
    <message>
        <source>Kód tovaru je rovnaký ako hodnota tovaru, ponechať ?</source>
        <translation>The commodity code is the same as the value of goods. Keep it?</translation>
    </message>
    <message>
        <source>IČD partnera musí byť vyplnené</source>
        <translation>The partner VAT number must be filled in</translation>
    </message>
    <message>
        <source>Chybné IČD partnera, ponechať ?</source>
        <translation>Wrong partner VAT number. Keep it?</translation>
    </message>
    <message>
        <source>Chybný formát IČD partnera</source>
        <translation>Wrong format of the partner VAT number</translation>
    </message>
    <message>
        <source>Chybný formát IČD partnera, ponechať ?</source>
        <translation>Wrong format of the partner VAT number. Keep it?</translation>
    </message>
    <message>
        <source>Opis tovaru musí byť vyplnený</source>
        <translation>The description of goods must be filled in</translation>
    </message>
    <message>
        <source>Čistá hmotnosť musí byť väčšia ako 0</source>
        <translation>The net mass must be greater than 0</translation>
    </message>
    <message>
        <source>Množstvo musí byť väčšie ako 0</source>
        <translation>The quantity must be greater than 0</translation>
    </message>
    <message>
        <source>Druh dopravy musí byť vyplnený</source>
        <translation>The mode of transport must be filled in</translation>
    </message>
    <message>
        <source>Krajina pôvodu musí byť vyplnená</source>
        <translation>The country of origin must be filled in</translation>
    </message>
    <message>
        <source>Druh obchodu musí byť vyplnený</source>
        <translation>The nature of transaction must be filled in</translation>
    </message>
    <message>
        <source>Druh obchodu musí byť 6,2 alebo 6,3, ak je kód tovaru 9960xxxx</source>
        <translation>The nature of transaction must be 6,2 or 6,3 when the commodity code is 9960xxxx</translation>
    </message>
    <message>
        <source>Kód tovaru musí byť 9960xxxx, ak je druh obchodu 6,2 alebo 6,3</source>
        <translation>The commodity code must be 9960xxxx when the nature of transaction is 6,2 or 6,3</translation>
    </message>
    <message>
        <source>Dodacie podmienky musia byť vyplnené</source>
        <translation>The delivery terms must be filled in</translation>
    </message>
    <message>
        <source>%1 musí byť číslo najviac 100 000 000 000 000</source>
        <translation>%1 must be a number of at most 100,000,000,000,000</translation>
    </message>
    <message>
        <source>Hodnota tovaru</source>
        <translation>Value of goods</translation>
    </message>
    <message>
        <source>Čistá hmotnosť</source>
        <translation>Net mass</translation>
    </message>
    <message>
        <source>Množstvo</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Varovanie</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Členský štát zaslania musí byť vyplnený</source>
        <translation>The member state of consignment must be filled in</translation>
    </message>
    <message>
        <source>Členský štát určenia musí byť vyplnený</source>
        <translation>The member state of destination must be filled in</translation>
    </message>
    <message>
        <source>Členský štát zaslania môže byť QY, len ak je kód tovaru 99500000</source>
        <translation>The member state of consignment may be QY only when the commodity code is 99500000</translation>
    </message>
    <message>
        <source>Členský štát určenia môže byť QY, len ak je kód tovaru 99500000</source>
        <translation>The member state of destination may be QY only when the commodity code is 99500000</translation>
    </message>
    <message>
        <source>Členský štát zaslania môže byť QV, len ak je kód tovaru 99302400, 99302700, 99309900 (príp. 99312400, 99312700, 99319900)</source>
        <translation>The member state of consignment may be QV only when the commodity code is 99302400, 99302700, 99309900 (or 99312400, 99312700, 99319900)</translation>
    </message>
    <message>
        <source>Členský štát určenia môže byť QV, len ak je kód tovaru 99302400, 99302700, 99309900 (príp. 99312400, 99312700, 99319900)</source>
        <translation>The member state of destination may be QV only when the commodity code is 99302400, 99302700, 99309900 (or 99312400, 99312700, 99319900)</translation>
    </message>
    <message>
        <source>Členský štát zaslania môže byť QR, len ak je kód tovaru 99302400, 99302700, 99309900</source>
        <translation>The member state of consignment may be QR only when the commodity code is 99302400, 99302700, 99309900</translation>
    </message>
    <message>
        <source>Členský štát určenia môže byť QR, len ak je kód tovaru 99302400, 99302700, 99309900</source>
        <translation>The member state of destination may be QR only when the commodity code is 99302400, 99302700, 99309900</translation>
    </message>
    <message>
        <source>Členský štát zaslania musí byť QR príp. QV</source>
        <translation>The member state of consignment must be QR or QV</translation>
    </message>
    <message>
        <source>Členský štát určenia musí byť QR príp. QV</source>
        <translation>The member state of destination must be QR or QV</translation>
    </message>
    <message>
        <source>Otázka</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Región určenia musí byť vyplnený</source>
        <translation>The region of destination must be filled in</translation>
    </message>
    <message>
        <source>Región pôvodu musí byť vyplnený</source>
        <translation>The region of origin must be filled in</translation>
    </message>
</context>
<context>
    <name>KolvexApplication</name>
    <message>
        <source>Neznáma chyba</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>KumGroupDetails</name>
    <message>
        <source>Kód tovaru</source>
        <translation>Commodity code</translation>
    </message>
    <message>
        <source>Druh obchodu</source>
        <translation>Nature of trans.</translation>
    </message>
    <message>
        <source>Dodacie podmienky</source>
        <translation>Delivery terms</translation>
    </message>
    <message>
        <source>Druh dopravy</source>
        <translation>Transport</translation>
    </message>
    <message>
        <source>Krajina pôvodu</source>
        <translation>Country of origin</translation>
    </message>
    <message>
        <source>IČD partnera</source>
        <translation>Partner VAT no.</translation>
    </message>
</context>
<context>
    <name>Launcher</name>
    <message>
        <source>Dočasný súbor %1 sa nepodarilo odstrániť</source>
        <translation>The temporary file %1 could not be removed</translation>
    </message>
    <message>
        <source>Chýba názov programu, ktorý sa má nahradiť</source>
        <translation>The name of the program to replace is missing</translation>
    </message>
    <message>
        <source>Program %1 sa nepodarilo nahradiť</source>
        <translation>The program %1 could not be replaced</translation>
    </message>
    <message>
        <source>Program %1 sa nepodarilo spustiť</source>
        <translation>The program %1 could not be started</translation>
    </message>
    <message>
        <source>Súbor %1 sa nepodarilo zapísať</source>
        <translation>The file %1 could not be written</translation>
    </message>
</context>
<context>
    <name>ListBar</name>
    <message>
        <source>Bez usporiadania</source>
        <translation>Unsorted</translation>
    </message>
    <message>
        <source>&amp;Usporiadať podľa:</source>
        <translation>&amp;Sort by:</translation>
    </message>
    <message>
        <source>&amp;Hľadať text:</source>
        <translation>&amp;Find text:</translation>
    </message>
    <message>
        <source>Len platné</source>
        <translation>Valid only</translation>
    </message>
</context>
<context>
    <name>ListDialog</name>
    <message>
        <source>Chyba pri čítaní údajov</source>
        <translation>Error reading the data</translation>
    </message>
</context>
<context>
    <name>ListModel</name>
    <message>
        <source>Superpoužívateľ</source>
        <translation>Superuser</translation>
    </message>
    <message>
        <source>Odosielateľ</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>Zapisovateľ</source>
        <translation>Writer</translation>
    </message>
    <message>
        <source>áno</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>nie</source>
        <translation>no</translation>
    </message>
</context>
<context>
    <name>Login</name>
    <message>
        <source>Chyba pri prihlasovaní používateľa</source>
        <translation>Error logging the user in</translation>
    </message>
    <message>
        <source>Meno musí byť vyplnené</source>
        <translation>The name must be filled in</translation>
    </message>
    <message>
        <source>Používateľ %1 neexistuje alebo nie je platný</source>
        <translation>User %1 does not exist or is not valid</translation>
    </message>
    <message>
        <source>Nesprávne heslo pre používateľa %1</source>
        <translation>Wrong password for user %1</translation>
    </message>
    <message>
        <source>Používateľ %1 neexistuje</source>
        <translation>User %1 does not exist</translation>
    </message>
    <message>
        <source>Nesprávne heslo pre používateľa </source>
        <translation>Wrong password for user </translation>
    </message>
    <message>
        <source>Heslá sa nezhodujú</source>
        <translation>The passwords do not match</translation>
    </message>
</context>
<context>
    <name>Maintenance</name>
    <message>
        <source>Chyba pri indexovaní</source>
        <translation>Error while indexing</translation>
    </message>
    <message>
        <source>súbor %1 sa nedá zmazať</source>
        <translation>the file %1 cannot be deleted</translation>
    </message>
    <message>
        <source>Chyba pri údržbe databáz</source>
        <translation>Error during database maintenance</translation>
    </message>
    <message>
        <source>Údržba databáz prebehla úspešne</source>
        <translation>Database maintenance succeeded</translation>
    </message>
    <message>
        <source>Tabuľka: %1, index: %2</source>
        <translation>Table: %1, index: %2</translation>
    </message>
    <message>
        <source>Databáza: %1</source>
        <translation>Database: %1</translation>
    </message>
    <message>
        <source>Prebieha reindexácia, čakajte...</source>
        <translation>Reindexing, please wait...</translation>
    </message>
    <message>
        <source>Súbor: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>Komprimácia databáz, čakajte...</source>
        <translation>Compacting the databases, please wait...</translation>
    </message>
</context>
<context>
    <name>MessageGeneration</name>
    <message>
        <source>Nie sú vyplnené povinné údaje o používateľovi %1 v číselníku používateľov v časti Hlásenie zostavil</source>
        <translation>The required details of user %1 are not filled in the users code list, section Declaration prepared by</translation>
    </message>
    <message>
        <source>Nie je vyplnený mesiac</source>
        <translation>The month is not filled in</translation>
    </message>
    <message>
        <source>Chybný rok</source>
        <translation>Wrong year</translation>
    </message>
    <message>
        <source>Vygenerovaná správa nebola odoslaná, pokračovať napriek tomu ?</source>
        <translation>The generated message has not been sent. Continue anyway?</translation>
    </message>
    <message>
        <source>Otázka</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Nie je vyplnené číslo hlásenia</source>
        <translation>The declaration number is not filled in</translation>
    </message>
    <message>
        <source>Žiadne hlásenie na odoslanie</source>
        <translation>No declaration to send</translation>
    </message>
    <message>
        <source>Hlásenie o vývoze tovaru v rámci EÚ č.: %1/%2/%3, počet položiek: %4</source>
        <translation>Declaration of dispatches of goods within the EU no.: %1/%2/%3, number of items: %4</translation>
    </message>
    <message>
        <source>Hlásenie o dovoze tovaru v rámci EÚ č.: %1/%2/%3, počet položiek: %4</source>
        <translation>Declaration of arrivals of goods within the EU no.: %1/%2/%3, number of items: %4</translation>
    </message>
    <message>
        <source>Odoslanie sa nepodarilo, označiť hlásenia ako odoslané ?</source>
        <translation>Sending failed. Mark the declarations as sent?</translation>
    </message>
    <message>
        <source>Odoslanie sa nepodarilo, možnou príčinou je chybné nastavenie pripojenia na internet</source>
        <translation>Sending failed; a possible cause is a wrong internet connection setting</translation>
    </message>
    <message>
        <source>(Služby-&gt;Nastavenia-&gt;Nastavenie pripojenia na internet), označiť hlásenia ako odoslané ?</source>
        <translation>(Services-&gt;Settings-&gt;Internet connection settings). Mark the declarations as sent?</translation>
    </message>
    <message>
        <source>Označiť hlásenia ako odoslané ?</source>
        <translation>Mark the declarations as sent?</translation>
    </message>
    <message>
        <source>Vygenerovaná správa ešte nebola uložená</source>
        <translation>The generated message has not been saved yet</translation>
    </message>
    <message>
        <source>Vygenerovaná správa ešte nebola uložená, zatvoriť napriek tomu ?</source>
        <translation>The generated message has not been saved yet. Close anyway?</translation>
    </message>
</context>
<context>
    <name>MessageSendCommands</name>
    <message>
        <source>Správu sa nepodarilo odoslať. Odoslať ju znova?</source>
        <translation>The message could not be sent. Send it again?</translation>
    </message>
    <message>
        <source>Otázka</source>
        <translation>Question</translation>
    </message>
</context>
<context>
    <name>PortalConfig</name>
    <message>
        <source>Adresa portálu Intrastatu nie je nastavená (kolvexana.ini, sekcia PORTAL, kľúč HOST)</source>
        <translation>The address of the Intrastat portal is not set (kolvexana.ini, section PORTAL, key HOST)</translation>
    </message>
</context>
<context>
    <name>PortalExchange</name>
    <message>
        <source>Meno musí byť vyplnené</source>
        <translation>The name must be filled in</translation>
    </message>
    <message>
        <source>Chyba - %1</source>
        <translation>Error - %1</translation>
    </message>
    <message>
        <source>Vaše heslo expirovalo. Heslo si musíte zmeniť na portáli Intrastatu.</source>
        <translation>Your password has expired. You must change it on the Intrastat portal.</translation>
    </message>
    <message>
        <source>Odosielanie XML správy</source>
        <translation>Sending the XML message</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Získavanie výpisu o doručení XML správy</source>
        <translation>Fetching the delivery report of the XML message</translation>
    </message>
    <message>
        <source>Získavanie výpisu o doručení všetkých XML správ</source>
        <translation>Fetching the delivery report of all XML messages</translation>
    </message>
    <message>
        <source>Počet záznamov: %1</source>
        <translation>Number of records: %1</translation>
    </message>
    <message>
        <source>CHYBA - %1</source>
        <translation>ERROR - %1</translation>
    </message>
    <message>
        <source>Služba nevrátila identifikátor odoslanej správy</source>
        <translation>The service did not return the identifier of the sent message</translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>Uložiť hlásenie ako</source>
        <translation>Save declaration as</translation>
    </message>
    <message>
        <source>PDF súbory (*.pdf);;Všetky súbory (*.*)</source>
        <translation>PDF files (*.pdf);;All files (*.*)</translation>
    </message>
    <message>
        <source>Hlásenie</source>
        <translation>Declaration</translation>
    </message>
</context>
<context>
    <name>Prompter</name>
    <message>
        <source>Varovanie</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>RateConversion</name>
    <message>
        <source>Kurz meny %1 nie je v kurzovom lístku</source>
        <translation>The rate of currency %1 is not in the rate list</translation>
    </message>
</context>
<context>
    <name>RateDownload</name>
    <message>
        <source>Obdobie od musí byť väčšie alebo rovné ako 1.1.1994</source>
        <translation>The period start must be 1.1.1994 or later</translation>
    </message>
    <message>
        <source>Obdobie do musí byť zadané</source>
        <translation>The period end must be entered</translation>
    </message>
    <message>
        <source>Prebieha sťahovanie kurzového lístka, čakajte...</source>
        <translation>Downloading the exchange rate list, please wait...</translation>
    </message>
    <message>
        <source>Prebieha sťahovanie kurzového lístka ECB, čakajte...</source>
        <translation>Downloading the ECB exchange rate list, please wait...</translation>
    </message>
    <message>
        <source>Prebieha sťahovanie kurzového lístka NBS, čakajte...</source>
        <translation>Downloading the NBS exchange rate list, please wait...</translation>
    </message>
</context>
<context>
    <name>RateDownloadWindow</name>
    <message>
        <source>Aktualizácia kurzového lístka</source>
        <translation>Exchange rate list update</translation>
    </message>
    <message>
        <source>O&amp;bdobie od:</source>
        <translation>Period &amp;from:</translation>
    </message>
    <message>
        <source>Obdobie &amp;do:</source>
        <translation>Period &amp;to:</translation>
    </message>
    <message>
        <source>&amp;Stiahnuť</source>
        <translation>&amp;Download</translation>
    </message>
    <message>
        <source>&amp;Aktualizovať</source>
        <translation>&amp;Update</translation>
    </message>
    <message>
        <source>Kurzy Európskej centrálnej banky</source>
        <translation>European Central Bank rates</translation>
    </message>
    <message>
        <source>posl. 90 dní</source>
        <translation>last 90 days</translation>
    </message>
    <message>
        <source>od roku 1999 (môže trvať dlho)</source>
        <translation>since 1999 (may take long)</translation>
    </message>
    <message>
        <source>Štát</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>Kód meny</source>
        <translation>Currency code</translation>
    </message>
    <message>
        <source>Množstvo</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Kurz</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>Dátum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Rozdiel</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>&amp;Zatvoriť</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Varovanie</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Chyba</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Kurzový lístok sa nepodarilo uložiť:</source>
        <translation>The exchange rate list could not be stored:</translation>
    </message>
</context>
<context>
    <name>RateEdit</name>
    <message>
        <source>Kód meny musí byť vyplnený</source>
        <translation>The currency code must be filled in</translation>
    </message>
    <message>
        <source>Prepočítací kurz musí byť vyplnený</source>
        <translation>The exchange rate must be filled in</translation>
    </message>
    <message>
        <source>Prepočítací kurz musí byť kladné číslo</source>
        <translation>The exchange rate must be a positive number</translation>
    </message>
    <message>
        <source>Množstvo musí byť vyplnené</source>
        <translation>The quantity must be filled in</translation>
    </message>
    <message>
        <source>Množstvo musí byť kladné číslo</source>
        <translation>The quantity must be a positive number</translation>
    </message>
    <message>
        <source>Dátum vydania kurzu musí byť vyplnený</source>
        <translation>The issue date of the rate must be filled in</translation>
    </message>
    <message>
        <source>Dátum začiatku platnosti musí byť vyplnený</source>
        <translation>The valid-from date must be filled in</translation>
    </message>
    <message>
        <source>Chyba pri zmene záznamu</source>
        <translation>Error while changing the record</translation>
    </message>
    <message>
        <source>Chyba pri zápise nového záznamu</source>
        <translation>Error while writing the new record</translation>
    </message>
    <message>
        <source>Záznam bol zrušený iným používateľom, uložiť ?</source>
        <translation>The record was deleted by another user, save it?</translation>
    </message>
    <message>
        <source>Otázka</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Rovnaká mena za ten istý deň s prekrývajúcou sa dobou platnosti už existuje</source>
        <translation>The same currency for the same day with an overlapping validity already exists</translation>
    </message>
    <message>
        <source>Rovnaká mena s prekrývajúcou sa dobou platnosti už existuje</source>
        <translation>The same currency with an overlapping validity already exists</translation>
    </message>
</context>
<context>
    <name>RateEditWindow</name>
    <message>
        <source>Prepočítací kurz</source>
        <translation>Exchange rate</translation>
    </message>
    <message>
        <source>* &amp;Kód meny:</source>
        <translation>* Currency &amp;code:</translation>
    </message>
    <message>
        <source>&amp;Mena:</source>
        <translation>C&amp;urrency:</translation>
    </message>
    <message>
        <source>* Množst&amp;vo:</source>
        <translation>* &amp;Quantity:</translation>
    </message>
    <message>
        <source>* K&amp;urz:</source>
        <translation>* &amp;Rate:</translation>
    </message>
    <message>
        <source>* &amp;Dátum:</source>
        <translation>* &amp;Date:</translation>
    </message>
    <message>
        <source>* Pl&amp;atnosť od:</source>
        <translation>* Valid &amp;from:</translation>
    </message>
    <message>
        <source>Plat&amp;nosť do:</source>
        <translation>Valid &amp;to:</translation>
    </message>
    <message>
        <source>Varovanie</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>RateLists</name>
    <message>
        <source>Chyba: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>XML chyba</source>
        <translation>XML error</translation>
    </message>
    <message>
        <source>Proxy server s prihlásením menom a heslom zatiaľ nie je podporovaný</source>
        <translation>A proxy server with name and password login is not supported yet</translation>
    </message>
</context>
<context>
    <name>Reports</name>
    <message>
        <source>Strana č. </source>
        <translation>Page </translation>
    </message>
    <message>
        <source>Súbor %1 nie je možné zapísať: %2</source>
        <translation>The file %1 cannot be written: %2</translation>
    </message>
    <message>
        <source>nič na vytlačenie</source>
        <translation>nothing to print</translation>
    </message>
    <message>
        <source>Tlač hlásenia</source>
        <translation>Declaration printout</translation>
    </message>
    <message>
        <source>Hlásenie o vývoze tovaru v rámci EÚ č. %1 %2/%3</source>
        <translation>Declaration of dispatches within the EU no. %1 %2/%3</translation>
    </message>
    <message>
        <source>Hlásenie o dovoze tovaru v rámci EÚ č. %1 %2/%3</source>
        <translation>Declaration of arrivals within the EU no. %1 %2/%3</translation>
    </message>
    <message>
        <source>Hodn. tovaru [Sk]</source>
        <translation>Value of goods [Sk]</translation>
    </message>
    <message>
        <source>Hodn. tovaru [€]</source>
        <translation>Value of goods [€]</translation>
    </message>
    <message>
        <source>Č.pol.</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>Opis tovaru</source>
        <translation>Description of goods</translation>
    </message>
    <message>
        <source>Kód tovaru</source>
        <translation>Commodity code</translation>
    </message>
    <message>
        <source>Štát urč.</source>
        <translation>Dest. state</translation>
    </message>
    <message>
        <source>Štát zasl.</source>
        <translation>Cons. state</translation>
    </message>
    <message>
        <source>Reg. pôv.</source>
        <translation>Reg. of origin</translation>
    </message>
    <message>
        <source>Reg. urč.</source>
        <translation>Reg. of dest.</translation>
    </message>
    <message>
        <source>Kraj. pôvodu</source>
        <translation>Country of origin</translation>
    </message>
    <message>
        <source>Hmotnosť</source>
        <translation>Net mass</translation>
    </message>
    <message>
        <source>Množstvo</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Druh obchodu</source>
        <translation>Nature of trans.</translation>
    </message>
    <message>
        <source>Dod.podm.</source>
        <translation>Deliv. terms</translation>
    </message>
    <message>
        <source>Druh dopravy</source>
        <translation>Transport</translation>
    </message>
    <message>
        <source>IČD partnera</source>
        <translation>Partner VAT no.</translation>
    </message>
    <message>
        <source>Č. faktúry</source>
        <translation>Invoice no.</translation>
    </message>
    <message>
        <source>Nulové hlásenie neobsahuje žiadne položky</source>
        <translation>A nil declaration has no items</translation>
    </message>
    <message>
        <source>Rušiace hlásenie neobsahuje žiadne položky</source>
        <translation>A cancelling declaration has no items</translation>
    </message>
    <message>
        <source>SPOLU:</source>
        <translation>TOTAL:</translation>
    </message>
    <message>
        <source>Nie je vyplnený mesiac</source>
        <translation>The month is not filled in</translation>
    </message>
    <message>
        <source>Chybný rok</source>
        <translation>Wrong year</translation>
    </message>
    <message>
        <source>Sumárne</source>
        <translation>Totals</translation>
    </message>
    <message>
        <source>Po položkách</source>
        <translation>By items</translation>
    </message>
    <message>
        <source> - jednotlivo</source>
        <translation> - each item</translation>
    </message>
    <message>
        <source> - sčítať rovnaké tovary</source>
        <translation> - equal goods summed</translation>
    </message>
    <message>
        <source> - sčítať rovnaké faktúry</source>
        <translation> - equal invoices summed</translation>
    </message>
    <message>
        <source> - nekumulovane</source>
        <translation> - not cumulated</translation>
    </message>
    <message>
        <source> - kumulovane</source>
        <translation> - cumulated</translation>
    </message>
    <message>
        <source>Zostava by obsahovala hlásenia do roku %1 vykazované v SKK a hlásenia od roku %2 vykazované v €</source>
        <translation>The report would hold declarations up to %1 reported in SKK and declarations from %2 reported in €</translation>
    </message>
    <message>
        <source>Zadajte presnejšie obdobie</source>
        <translation>Enter a narrower period</translation>
    </message>
    <message>
        <source>Hodn. tovaru</source>
        <translation>Value of goods</translation>
    </message>
    <message>
        <source>Tlačová zostava</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Hlásenie</source>
        <translation>Declaration</translation>
    </message>
    <message>
        <source>Poč.pol.</source>
        <translation>Items</translation>
    </message>
    <message>
        <source>Žiadne údaje na vytlačenie</source>
        <translation>No data to print</translation>
    </message>
    <message>
        <source>od: </source>
        <translation>from: </translation>
    </message>
    <message>
        <source>do: </source>
        <translation>to: </translation>
    </message>
    <message>
        <source>Spravodajská jednotka:</source>
        <translation>Reporting unit:</translation>
    </message>
    <message>
        <source>Obdobie:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Hlásenia o vývoze tovaru v rámci EÚ</source>
        <translation>Declarations of dispatches within the EU</translation>
    </message>
    <message>
        <source>Hlásenia o dovoze tovaru v rámci EÚ</source>
        <translation>Declarations of arrivals within the EU</translation>
    </message>
    <message>
        <source>Január</source>
        <translation>January</translation>
    </message>
    <message>
        <source>Február</source>
        <translation>February</translation>
    </message>
    <message>
        <source>Marec</source>
        <translation>March</translation>
    </message>
    <message>
        <source>Apríl</source>
        <translation>April</translation>
    </message>
    <message>
        <source>Máj</source>
        <translation>May</translation>
    </message>
    <message>
        <source>Jún</source>
        <translation>June</translation>
    </message>
    <message>
        <source>Júl</source>
        <translation>July</translation>
    </message>
    <message>
        <source>August</source>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <translation>September</translation>
    </message>
    <message>
        <source>Október</source>
        <translation>October</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>December</source>
        <translation>December</translation>
    </message>
</context>
<context>
    <name>SafeFile</name>
    <message>
        <source>Súbor %1 patrí k údajom programu a nedá sa prepísať</source>
        <translation>The file %1 belongs to the program&apos;s data and cannot be overwritten</translation>
    </message>
</context>
<context>
    <name>SchemaUpgrade</name>
    <message>
        <source>Databáza %1 je poškodená: %2</source>
        <translation>The database %1 is damaged: %2</translation>
    </message>
</context>
<context>
    <name>Session</name>
    <message>
        <source>žiadny</source>
        <translation>nobody</translation>
    </message>
    <message>
        <source>žiadna</source>
        <translation>none</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>%1 je 0 alebo 1</source>
        <translation>%1 is 0 or 1</translation>
    </message>
    <message>
        <source>Neznáme nastavenie %1</source>
        <translation>Unknown setting %1</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Aplikácia bude reštartovaná na uplatnenie nových štýlov</source>
        <translation>The application will be restarted to apply the new styles</translation>
    </message>
</context>
<context>
    <name>TKumulacia</name>
    <message>
        <source>Chcete kumulovať položky %1</source>
        <translation>Do you want to cumulate the items %1</translation>
    </message>
    <message>
        <source>hlásenia o vývoze tovaru v rámci EÚ č. %1 - %2/%3</source>
        <translation>of the declaration of dispatches of goods within the EU no. %1 - %2/%3</translation>
    </message>
    <message>
        <source>hlásenia o dovoze tovaru v rámci EÚ č. %1 - %2/%3</source>
        <translation>of the declaration of arrivals of goods within the EU no. %1 - %2/%3</translation>
    </message>
    <message>
        <source>Členský štát určenia</source>
        <translation>Member state of destination</translation>
    </message>
    <message>
        <source>Členský štát zaslania</source>
        <translation>Member state of consignment</translation>
    </message>
    <message>
        <source>Región pôvodu</source>
        <translation>Region of origin</translation>
    </message>
    <message>
        <source>Región určenia</source>
        <translation>Region of destination</translation>
    </message>
    <message>
        <source> s hodnotou tovaru nepresahujúcou prah do položky %1</source>
        <translation> with a value not exceeding the threshold into item %1</translation>
    </message>
    <message>
        <source> s hodnotou tovaru nižšou ako prah do položky %1</source>
        <translation> with a value below the threshold into item %1</translation>
    </message>
    <message>
        <source>Popis musí byť vyplnený</source>
        <translation>The description must be filled in</translation>
    </message>
    <message>
        <source>Hlásenie, ktoré už bolo odoslané, nie je možné kumulovať</source>
        <translation>A declaration that has already been sent cannot be cumulated</translation>
    </message>
    <message>
        <source>Nulové alebo zrušené hlásenie nie je možné kumulovať</source>
        <translation>A nil or cancelled declaration cannot be cumulated</translation>
    </message>
    <message>
        <source>Kumulácia ukončená</source>
        <translation>Cumulation finished</translation>
    </message>
</context>
<context>
    <name>TMyHTTP</name>
    <message>
        <source>Časový limit pripojenia uplynul</source>
        <translation>The connection timed out</translation>
    </message>
    <message>
        <source>Časový limit čítania odpovede uplynul</source>
        <translation>Reading the answer timed out</translation>
    </message>
    <message>
        <source>Prenos trval príliš dlho</source>
        <translation>The transfer took too long</translation>
    </message>
    <message>
        <source>Certifikát %1 sa nedá načítať</source>
        <translation>The certificate %1 cannot be read</translation>
    </message>
    <message>
        <source>Súbor %1 sa nedá vytvoriť: %2</source>
        <translation>The file %1 cannot be created: %2</translation>
    </message>
    <message>
        <source>Presmerovanie na iný server (%1) nie je povolené</source>
        <translation>A redirect to another server (%1) is not allowed</translation>
    </message>
    <message>
        <source>Presmerovanie na menej bezpečnú adresu (%1) nie je povolené</source>
        <translation>A redirect to a less secure address (%1) is not allowed</translation>
    </message>
    <message>
        <source>Odpoveď je väčšia ako povolených %1 bajtov</source>
        <translation>The answer is larger than the allowed %1 bytes</translation>
    </message>
    <message>
        <source>Zápis do súboru %1 zlyhal: %2</source>
        <translation>Writing the file %1 failed: %2</translation>
    </message>
    <message>
        <source>Prenos bol prerušený</source>
        <translation>The transfer was aborted</translation>
    </message>
    <message>
        <source>Príliš veľa presmerovaní (viac ako %1)</source>
        <translation>Too many redirects (more than %1)</translation>
    </message>
    <message>
        <source>Server neposlal obsah: HTTP %1 %2</source>
        <translation>The server sent no content: HTTP %1 %2</translation>
    </message>
    <message>
        <source>Server neposlal žiadnu odpoveď</source>
        <translation>The server sent no answer</translation>
    </message>
</context>
<context>
    <name>Tariff</name>
    <message>
        <source>Položka %1 nenájdená</source>
        <translation>Item %1 not found</translation>
    </message>
    <message>
        <source>Popis položky musí byť vyplnený</source>
        <translation>The item description must be filled in</translation>
    </message>
    <message>
        <source>Dátum začiatku platnosti musí byť vyplnený</source>
        <translation>The start of validity must be filled in</translation>
    </message>
    <message>
        <source>Chyba pri zápise nového záznamu</source>
        <translation>Error writing the new record</translation>
    </message>
    <message>
        <source>Záznam bol zrušený iným používateľom, uložiť ?</source>
        <translation>The record was deleted by another user, save it?</translation>
    </message>
    <message>
        <source>Otázka</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Chyba pri zmene záznamu</source>
        <translation>Error changing the record</translation>
    </message>
    <message>
        <source>Kód tovaru musí byť vyplnený a musí byť osemmiestny</source>
        <translation>The commodity code must be filled in and have eight digits</translation>
    </message>
    <message>
        <source>Kód tovaru nebol nájdený v colnom sadzobníku</source>
        <translation>The commodity code was not found in the customs tariff</translation>
    </message>
    <message>
        <source>Popis položky CS musí byť vyplnený</source>
        <translation>The description of the tariff item must be filled in</translation>
    </message>
    <message>
        <source>Položka &quot;%1&quot; bola vložená</source>
        <translation>Item &quot;%1&quot; was added</translation>
    </message>
</context>
<context>
    <name>TariffModel</name>
    <message>
        <source>Č.položky CS</source>
        <translation>CN code</translation>
    </message>
    <message>
        <source>Riadok</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Názov položky CS</source>
        <translation>CN description</translation>
    </message>
    <message>
        <source>Merná jednotka</source>
        <translation>Unit of measure</translation>
    </message>
</context>
<context>
    <name>Tciselnik_f</name>
    <message>
        <source>Číselníky</source>
        <translation>Code lists</translation>
    </message>
    <message>
        <source>O&amp;bdobie od:</source>
        <translation>Per&amp;iod from:</translation>
    </message>
    <message>
        <source>Obdobie &amp;do:</source>
        <translation>Period &amp;to:</translation>
    </message>
    <message>
        <source>Priradenie spravodajských jednotiek používateľom</source>
        <translation>Assigning reporting units to users</translation>
    </message>
    <message>
        <source>Priradenie používateľov spravodajským jednotkám</source>
        <translation>Assigning users to reporting units</translation>
    </message>
    <message>
        <source>Aktualizovať kurzový lístok</source>
        <translation>Update the exchange rates</translation>
    </message>
    <message>
        <source>P&amp;ridať</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Opraviť</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Z&amp;mazať</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Zatvoriť</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>Tcopyform_f</name>
    <message>
        <source>Hlásenie neexistuje</source>
        <translation>The declaration does not exist</translation>
    </message>
    <message>
        <source>Z&amp;rušiť</source>
        <translation>C&amp;ancel</translation>
    </message>
    <message>
        <source>Kopírovať hlásenie</source>
        <translation>Copy declaration</translation>
    </message>
    <message>
        <source>Kopírovať hlásenie o dovoze tovaru v rámci EÚ č. %1 %2/%3 na hlásenie:</source>
        <translation>Copy the declaration of arrivals of goods within the EU no. %1 %2/%3 to the declaration:</translation>
    </message>
    <message>
        <source>Kopírovať hlásenie o vývoze tovaru v rámci EÚ č. %1 %2/%3 na hlásenie:</source>
        <translation>Copy the declaration of dispatches of goods within the EU no. %1 %2/%3 to the declaration:</translation>
    </message>
    <message>
        <source>* Rok:</source>
        <translation>* Year:</translation>
    </message>
    <message>
        <source>* Mesiac:</source>
        <translation>* Month:</translation>
    </message>
    <message>
        <source>* Por. čislo:</source>
        <translation>* Seq. no.:</translation>
    </message>
    <message>
        <source>Kopírovať všetky položky</source>
        <translation>Copy all items</translation>
    </message>
    <message>
        <source>Kopírovať vybrané položky</source>
        <translation>Copy selected items</translation>
    </message>
    <message>
        <source>&amp;Kopírovať</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Chyba pri kopírovaní hlásenia</source>
        <translation>Error while copying the declaration</translation>
    </message>
    <message>
        <source>Chybný rok</source>
        <translation>Invalid year</translation>
    </message>
    <message>
        <source>Chybný mesiac</source>
        <translation>Invalid month</translation>
    </message>
    <message>
        <source>Chybné por. číslo</source>
        <translation>Invalid sequence number</translation>
    </message>
    <message>
        <source>Intrastat systém v Slovenskej republike funguje od mája 2004</source>
        <translation>The Intrastat system in the Slovak Republic has been in operation since May 2004</translation>
    </message>
    <message>
        <source>hodnota tovaru bude zachovaná, prepočet na inú menu sa nevykoná</source>
        <translation>the value of goods is kept, no conversion to the other currency is made</translation>
    </message>
    <message>
        <source>Pozor, kopírujete hlásenie vykazované v EURách na hlásenie vykazované v SKK, </source>
        <translation>Caution, you are copying a declaration reported in euros to a declaration reported in SKK, </translation>
    </message>
    <message>
        <source>Pozor, kopírujete hlásenie vykazované v SKK na hlásenie vykazované v EURách, </source>
        <translation>Caution, you are copying a declaration reported in SKK to a declaration reported in euros, </translation>
    </message>
    <message>
        <source>Chybné číslo položky</source>
        <translation>Invalid item number</translation>
    </message>
    <message>
        <source>Číslo položky &quot;do&quot; je menšie ako číslo položky &quot;od&quot;</source>
        <translation>The item number &quot;to&quot; is smaller than the item number &quot;from&quot;</translation>
    </message>
    <message>
        <source>Nulové hlásenie nie je možné kopírovať</source>
        <translation>A nil declaration cannot be copied</translation>
    </message>
    <message>
        <source>Opravné hlásenie nie je možné kopírovať</source>
        <translation>A correction declaration cannot be copied</translation>
    </message>
    <message>
        <source>Hlásenie so zadaným číslom už existuje</source>
        <translation>A declaration with this number already exists</translation>
    </message>
    <message>
        <source>Prebieha kopírovanie položiek, čakajte...</source>
        <translation>Copying items, please wait...</translation>
    </message>
    <message>
        <source> položka č. %1</source>
        <translation> item no. %1</translation>
    </message>
    <message>
        <source>Kopírovanie položiek ukončené</source>
        <translation>Copying of items finished</translation>
    </message>
</context>
<context>
    <name>Tcs_f</name>
    <message>
        <source>Colný sadzobník</source>
        <translation>Customs tariff</translation>
    </message>
    <message>
        <source>&amp;Hľadať položku CS podľa čísla:</source>
        <translation>&amp;Find CN code by number:</translation>
    </message>
    <message>
        <source>Hľadať položku CS podľa &amp;názvu:</source>
        <translation>Find CN code by &amp;name:</translation>
    </message>
    <message>
        <source>Vyhľadať</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Predchádzajúci záznam</source>
        <translation>Previous record</translation>
    </message>
    <message>
        <source>Nasledujúci záznam</source>
        <translation>Next record</translation>
    </message>
    <message>
        <source>&amp;Pridať do lokálneho CS</source>
        <translation>&amp;Add to local tariff</translation>
    </message>
    <message>
        <source>ako</source>
        <translation>as</translation>
    </message>
    <message>
        <source>Hierarchia položky CS:</source>
        <translation>Hierarchy of the CN code:</translation>
    </message>
    <message>
        <source>Chyba pri otvorení colného sadzobníka</source>
        <translation>Error opening the customs tariff</translation>
    </message>
    <message>
        <source>Merná jednotka...</source>
        <translation>Unit of measure...</translation>
    </message>
    <message>
        <source>Chyba pri hľadaní v colnom sadzobníku</source>
        <translation>Error searching the customs tariff</translation>
    </message>
</context>
<context>
    <name>Tdm</name>
    <message>
        <source>Chyba pri pripájaní k databáze: </source>
        <translation>Error connecting to the database: </translation>
    </message>
    <message>
        <source>Súbor %1 neexistuje</source>
        <translation>The file %1 does not exist</translation>
    </message>
    <message>
        <source>Súbor %1 sa nedá čítať</source>
        <translation>The file %1 cannot be read</translation>
    </message>
    <message>
        <source>Súbor %1 nie je databáza</source>
        <translation>The file %1 is not a database</translation>
    </message>
</context>
<context>
    <name>Tfaktura_f</name>
    <message>
        <source>Celková hodnota tovaru nebude zobrazená.</source>
        <translation>The total value of goods will not be shown.</translation>
    </message>
    <message>
        <source>Hľadať podľa čísla faktúry</source>
        <translation>Search by invoice number</translation>
    </message>
    <message>
        <source>Číslo faktúry</source>
        <translation>Invoice number</translation>
    </message>
    <message>
        <source>Hľadať</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Prejsť na vybrané hlásenie</source>
        <translation>Go to the selected declaration</translation>
    </message>
    <message>
        <source>Celkový počet položiek:</source>
        <translation>Total number of items:</translation>
    </message>
    <message>
        <source>Počet kumulovaných položiek:</source>
        <translation>Number of cumulated items:</translation>
    </message>
    <message>
        <source>Celková hodnota tovaru:</source>
        <translation>Total value of goods:</translation>
    </message>
    <message>
        <source>Celkové množstvo:</source>
        <translation>Total quantity:</translation>
    </message>
    <message>
        <source>Celková hmotnosť:</source>
        <translation>Total net mass:</translation>
    </message>
    <message>
        <source>Chyba pri hľadaní</source>
        <translation>Error while searching</translation>
    </message>
    <message>
        <source>Kód tovaru: %1</source>
        <translation>Commodity code: %1</translation>
    </message>
    <message>
        <source>Hodnota tovaru: %1</source>
        <translation>Value of goods: %1</translation>
    </message>
    <message>
        <source>Množstvo: %1</source>
        <translation>Quantity: %1</translation>
    </message>
    <message>
        <source>Hmotnosť: %1</source>
        <translation>Net mass: %1</translation>
    </message>
    <message>
        <source>Hlásenie o dovoze tovaru v rámci EÚ č. %1 - %2/%3</source>
        <translation>Declaration of arrivals of goods within the EU no. %1 - %2/%3</translation>
    </message>
    <message>
        <source>Hlásenie o vývoze tovaru v rámci EÚ č. %1 - %2/%3</source>
        <translation>Declaration of dispatches of goods within the EU no. %1 - %2/%3</translation>
    </message>
    <message>
        <source>Položka č. %1</source>
        <translation>Item no. %1</translation>
    </message>
    <message>
        <source>Kumulovaná položka č. %1</source>
        <translation>Cumulated item no. %1</translation>
    </message>
</context>
<context>
    <name>Tgenxml_f</name>
    <message>
        <source>č. %1 za obdobie %2/%3</source>
        <translation>no. %1 for the period %2/%3</translation>
    </message>
    <message>
        <source>Hlásenie %1 sa od vytvorenia správy zmenilo, neoznačí sa ako odoslané</source>
        <translation>Declaration %1 has changed since the message was created; it will not be marked as sent</translation>
    </message>
</context>
<context>
    <name>Tkumpol_f</name>
    <message>
        <source>Kumulované položky</source>
        <translation>Cumulated items</translation>
    </message>
    <message>
        <source>Kód tovaru</source>
        <translation>Commodity code</translation>
    </message>
    <message>
        <source>Hodnota tovaru</source>
        <translation>Value of goods</translation>
    </message>
    <message>
        <source>Štát určenia</source>
        <translation>State of destination</translation>
    </message>
    <message>
        <source>Región pôvodu</source>
        <translation>Region of origin</translation>
    </message>
    <message>
        <source>IČD partnera</source>
        <translation>Partner VAT no.</translation>
    </message>
    <message>
        <source>Štát zaslania</source>
        <translation>State of consignment</translation>
    </message>
    <message>
        <source>Región určenia</source>
        <translation>Region of destination</translation>
    </message>
    <message>
        <source>Čistá hmotnosť</source>
        <translation>Net mass</translation>
    </message>
    <message>
        <source>Množstvo</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Krajina pôvodu</source>
        <translation>Country of origin</translation>
    </message>
    <message>
        <source>Kód obchodu 1</source>
        <translation>Transaction code 1</translation>
    </message>
    <message>
        <source>Kód obchodu 2</source>
        <translation>Transaction code 2</translation>
    </message>
    <message>
        <source>Druh dopravy</source>
        <translation>Transport</translation>
    </message>
    <message>
        <source>Dod.podmienky</source>
        <translation>Delivery terms</translation>
    </message>
    <message>
        <source>Položky:</source>
        <translation>Items:</translation>
    </message>
    <message>
        <source>Opis tovaru</source>
        <translation>Description of goods</translation>
    </message>
    <message>
        <source>Členský štát určenia</source>
        <translation>Member state of destination</translation>
    </message>
    <message>
        <source>Členský štát zaslania</source>
        <translation>Member state of consignment</translation>
    </message>
    <message>
        <source>Čistá hmotnosť (kg)</source>
        <translation>Net mass (kg)</translation>
    </message>
    <message>
        <source>Množstvo v dodatkových MJ</source>
        <translation>Quantity in supplementary units</translation>
    </message>
    <message>
        <source>Druh obchodu</source>
        <translation>Nature of trans.</translation>
    </message>
    <message>
        <source>Dodacie podmienky</source>
        <translation>Delivery terms</translation>
    </message>
    <message>
        <source>Faktúra</source>
        <translation>Invoice</translation>
    </message>
    <message>
        <source>Poznámka</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>&amp;Zatvoriť</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>Tkumpopis_f</name>
    <message>
        <source>Popis položiek</source>
        <translation>Item description</translation>
    </message>
    <message>
        <source>Zadajte popis pre tieto položky: *</source>
        <translation>Enter a description for these items: *</translation>
    </message>
    <message>
        <source>Opis tovaru</source>
        <translation>Description of goods</translation>
    </message>
    <message>
        <source>Hodnota tovaru</source>
        <translation>Value of goods</translation>
    </message>
    <message>
        <source>Množstvo</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Čistá hmotnosť</source>
        <translation>Net mass</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Storno</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>Tlcs_f</name>
    <message>
        <source>Položka lokálneho CS</source>
        <translation>Local tariff item</translation>
    </message>
    <message>
        <source>Colný sadzobník</source>
        <translation>Customs tariff</translation>
    </message>
    <message>
        <source>* &amp;Kód tovaru:</source>
        <translation>* Co&amp;mmodity code:</translation>
    </message>
    <message>
        <source>* &amp;Popis položky:</source>
        <translation>* &amp;Item description:</translation>
    </message>
    <message>
        <source>* Pl&amp;atnosť od:</source>
        <translation>* V&amp;alid from:</translation>
    </message>
    <message>
        <source>Plat&amp;nosť do:</source>
        <translation>Valid &amp;to:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Storno</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Chyba pri kontrole kódu tovaru</source>
        <translation>Error checking the commodity code</translation>
    </message>
</context>
<context>
    <name>Tlogin_f</name>
    <message>
        <source>Kolvex  Prihlásenie</source>
        <translation>Kolvex  Login</translation>
    </message>
    <message>
        <source>&amp;Meno:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Heslo:</source>
        <translation>&amp;Password:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Storno</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Úvodné prihlasovacie meno aj heslo je </source>
        <translation>The initial login name and password are </translation>
    </message>
    <message>
        <source>Heslo môže mať najviac %1 znakov</source>
        <translation>The password may have at most %1 characters</translation>
    </message>
</context>
<context>
    <name>Tlpolozka_f</name>
    <message>
        <source>Vzor položky hlásenia</source>
        <translation>Declaration item template</translation>
    </message>
    <message>
        <source>Chyba pri čítaní vzoru položky</source>
        <translation>Error reading the item template</translation>
    </message>
    <message>
        <source>&amp;Popis položky: *</source>
        <translation>&amp;Item description: *</translation>
    </message>
    <message>
        <source>Typ položky hlásenia</source>
        <translation>Declaration item type</translation>
    </message>
    <message>
        <source>o vývoze tovaru v rámci EÚ</source>
        <translation>dispatch of goods within the EU</translation>
    </message>
    <message>
        <source>o dovoze tovaru v rámci EÚ</source>
        <translation>arrival of goods within the EU</translation>
    </message>
    <message>
        <source>Colný sadzobník</source>
        <translation>Customs tariff</translation>
    </message>
    <message>
        <source>Lokálny colný sadzobník</source>
        <translation>Local customs tariff</translation>
    </message>
    <message>
        <source>Kód tovaru</source>
        <translation>Commodity code</translation>
    </message>
    <message>
        <source>Opis tovaru</source>
        <translation>Description of goods</translation>
    </message>
    <message>
        <source>Členský štát určenia</source>
        <translation>Member state of destination</translation>
    </message>
    <message>
        <source>Región pôvodu</source>
        <translation>Region of origin</translation>
    </message>
    <message>
        <source>Čistá hmotnosť (kg)</source>
        <translation>Net mass (kg)</translation>
    </message>
    <message>
        <source>Množstvo v dodatkových MJ</source>
        <translation>Quantity in supplementary units</translation>
    </message>
    <message>
        <source>Druh dopravy</source>
        <translation>Mode of transport</translation>
    </message>
    <message>
        <source>Krajina pôvodu</source>
        <translation>Country of origin</translation>
    </message>
    <message>
        <source>IČD partnera</source>
        <translation>Partner VAT number</translation>
    </message>
    <message>
        <source>Druh obchodu</source>
        <translation>Nature of transaction</translation>
    </message>
    <message>
        <source>Dodacie podmienky</source>
        <translation>Delivery terms</translation>
    </message>
    <message>
        <source>Faktúra č.</source>
        <translation>Invoice no.</translation>
    </message>
    <message>
        <source>Poznámka</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>* Pl&amp;atnosť od:</source>
        <translation>* V&amp;alid from:</translation>
    </message>
    <message>
        <source>Plat&amp;nosť do:</source>
        <translation>Valid &amp;to:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Storno</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Chyba pri čítaní číselníkov</source>
        <translation>Error reading the code lists</translation>
    </message>
    <message>
        <source>Členský štát zaslania</source>
        <translation>Member state of consignment</translation>
    </message>
    <message>
        <source>Región určenia</source>
        <translation>Region of destination</translation>
    </message>
</context>
<context>
    <name>Tlpolozkauloz_f</name>
    <message>
        <source>Uložiť vzor položky</source>
        <translation>Save item template</translation>
    </message>
    <message>
        <source>* Popis &amp;položky:</source>
        <translation>* &amp;Item description:</translation>
    </message>
    <message>
        <source>* Pl&amp;atnosť od:</source>
        <translation>* V&amp;alid from:</translation>
    </message>
    <message>
        <source>Plat&amp;nosť do:</source>
        <translation>Valid &amp;to:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Storno</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>Tmain_f</name>
    <message>
        <source>&amp;Služby</source>
        <translation>&amp;Services</translation>
    </message>
    <message>
        <source>Pri&amp;hlásenie...</source>
        <translation>&amp;Login...</translation>
    </message>
    <message>
        <source>Z&amp;mena hesla...</source>
        <translation>&amp;Change password...</translation>
    </message>
    <message>
        <source>Pr&amp;epnutie spravodajskej jednotky...</source>
        <translation>S&amp;witch reporting unit...</translation>
    </message>
    <message>
        <source>&amp;Zálohovanie</source>
        <translation>&amp;Backup</translation>
    </message>
    <message>
        <source>&amp;Obnova zo zálohy</source>
        <translation>&amp;Restore from backup</translation>
    </message>
    <message>
        <source>Úd&amp;ržba databáz</source>
        <translation>Database &amp;maintenance</translation>
    </message>
    <message>
        <source>&amp;Nastavenia...</source>
        <translation>&amp;Settings...</translation>
    </message>
    <message>
        <source>&amp;Vzhľad...</source>
        <translation>&amp;Appearance...</translation>
    </message>
    <message>
        <source>&amp;Hlásenia</source>
        <translation>&amp;Declarations</translation>
    </message>
    <message>
        <source>&amp;Prehľad...</source>
        <translation>&amp;Overview...</translation>
    </message>
    <message>
        <source>&amp;Nové hlásenie...</source>
        <translation>&amp;New declaration...</translation>
    </message>
    <message>
        <source>&amp;Generovanie správ...</source>
        <translation>&amp;Generate messages...</translation>
    </message>
    <message>
        <source>Načítanie &amp;XML</source>
        <translation>Open &amp;XML</translation>
    </message>
    <message>
        <source>&amp;Import údajov...</source>
        <translation>&amp;Import data...</translation>
    </message>
    <message>
        <source>&amp;Tlačové zostavy...</source>
        <translation>&amp;Reports...</translation>
    </message>
    <message>
        <source>Čís&amp;elníky</source>
        <translation>Code &amp;lists</translation>
    </message>
    <message>
        <source>Po&amp;užívatelia...</source>
        <translation>&amp;Users...</translation>
    </message>
    <message>
        <source>&amp;Spravodajské jednotky...</source>
        <translation>&amp;Reporting units...</translation>
    </message>
    <message>
        <source>Aktuálny kurzový lístok...</source>
        <translation>Current exchange rates...</translation>
    </message>
    <message>
        <source>Mesačný kurzový lístok (SKK)...</source>
        <translation>Monthly exchange rates (SKK)...</translation>
    </message>
    <message>
        <source>Mesačný kurzový lístok (€)...</source>
        <translation>Monthly exchange rates (€)...</translation>
    </message>
    <message>
        <source>&amp;Colný sadzobník...</source>
        <translation>Customs &amp;tariff...</translation>
    </message>
    <message>
        <source>&amp;Lokálny colný sadzobník...</source>
        <translation>L&amp;ocal customs tariff...</translation>
    </message>
    <message>
        <source>&amp;Vzory položiek hlásenia...</source>
        <translation>Item te&amp;mplates...</translation>
    </message>
    <message>
        <source>Prah položky 99500000...</source>
        <translation>Threshold of item 99500000...</translation>
    </message>
    <message>
        <source>&amp;Nápoveda</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Pomocník</source>
        <translation>&amp;Help topics</translation>
    </message>
    <message>
        <source>&amp;O programe...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>&amp;História zmien</source>
        <translation>Change hi&amp;story</translation>
    </message>
    <message>
        <source>&amp;Aktualizácie...</source>
        <translation>&amp;Updates...</translation>
    </message>
    <message>
        <source>Nástroje</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Prihlásenie</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Prepnutie SJ</source>
        <translation>Switch unit</translation>
    </message>
    <message>
        <source>Prehľad hlásení</source>
        <translation>Declarations</translation>
    </message>
    <message>
        <source>Nové hlásenie</source>
        <translation>New declaration</translation>
    </message>
    <message>
        <source>Colný sadzobník</source>
        <translation>Customs tariff</translation>
    </message>
    <message>
        <source>Koniec</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>Tmena_f</name>
    <message>
        <source>Zadanie hodnoty tovaru v cudzej mene</source>
        <translation>Value of goods in a foreign currency</translation>
    </message>
    <message>
        <source>Sk</source>
        <translation>Sk</translation>
    </message>
    <message>
        <source>Hodnota</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Množstvo</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Prepočítací kurz</source>
        <translation>Exchange rate</translation>
    </message>
    <message>
        <source>Výsledná hodnota</source>
        <translation>Resulting value</translation>
    </message>
    <message>
        <source>Dátum:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Aktuálny kurzový lístok</source>
        <translation>Current rate list</translation>
    </message>
    <message>
        <source>Mesačný kurzový lístok</source>
        <translation>Monthly rate list</translation>
    </message>
    <message>
        <source>Chyba</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>Tmessage9950_f</name>
    <message>
        <source>Otázka</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>&amp;Áno</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Nie</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>Tmessage_f</name>
    <message>
        <source>Otázka</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>&amp;Áno</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>Áno &amp;všetkým</source>
        <translation>Yes to &amp;all</translation>
    </message>
    <message>
        <source>&amp;Nie</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Ni&amp;e všetkým</source>
        <translation>N&amp;o to all</translation>
    </message>
    <message>
        <source>Viac info</source>
        <translation>More info</translation>
    </message>
</context>
<context>
    <name>Tmessagez_f</name>
    <message>
        <source>Hodnota tovaru</source>
        <translation>Value of goods</translation>
    </message>
</context>
<context>
    <name>Tmj_f</name>
    <message>
        <source>Merné jednotky</source>
        <translation>Units of measure</translation>
    </message>
    <message>
        <source>Chyba pri otvorení merných jednotiek</source>
        <translation>Error opening the units of measure</translation>
    </message>
    <message>
        <source>Kód MJ</source>
        <translation>Unit code</translation>
    </message>
    <message>
        <source>Skratka MJ</source>
        <translation>Unit abbreviation</translation>
    </message>
    <message>
        <source>Popis</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>&amp;Zatvoriť</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>Tnastavenia_f</name>
    <message>
        <source>Nastavenia</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Automaticky vyplniť popis výslednej položky, ak sa popisy kumulovaných položiek rovnajú</source>
        <translation>Fill in the description of the resulting item automatically when the descriptions of the cumulated items are equal</translation>
    </message>
    <message>
        <source>Automaticky vyplniť popis výslednej položky podľa prvej, ak sa popisy kumulovaných položiek nerovnajú</source>
        <translation>Fill in the description of the resulting item from the first one when the descriptions of the cumulated items differ</translation>
    </message>
    <message>
        <source>Tlačiť pozdĺžny pruh na tlačivách hlásení KOLVEX-SK</source>
        <translation>Print the lengthwise strip on the KOLVEX-SK declaration forms</translation>
    </message>
    <message>
        <source>ENTER ako TAB ( po stlačení ENTER prejsť na ďalší odsek )</source>
        <translation>ENTER as TAB ( ENTER moves to the next field )</translation>
    </message>
    <message>
        <source>Platí aj pre odsek typu MEMO ( ak je zaškrtnuté, nový riadok sa zapíše cez CTRL+ENTER )</source>
        <translation>Also for MEMO fields ( when checked, a new line is entered with CTRL+ENTER )</translation>
    </message>
    <message>
        <source>Otvoriť okno prepočtu po vstupe do poľa &quot;Hodnota tovaru&quot;</source>
        <translation>Open the conversion window on entering the &quot;Value of goods&quot; field</translation>
    </message>
    <message>
        <source>Zistiť nové verzie pri štarte programu</source>
        <translation>Check for new versions when the program starts</translation>
    </message>
    <message>
        <source>proxy vyžaduje overenie</source>
        <translation>the proxy requires authentication</translation>
    </message>
    <message>
        <source>žiadny server proxy</source>
        <translation>no proxy server</translation>
    </message>
    <message>
        <source>použiť server proxy</source>
        <translation>use a proxy server</translation>
    </message>
    <message>
        <source>interný parser</source>
        <translation>internal parser</translation>
    </message>
    <message>
        <source>MsXML 6</source>
        <translation>MsXML 6</translation>
    </message>
    <message>
        <source>použiť webservis</source>
        <translation>use the web service</translation>
    </message>
    <message>
        <source>použiť &quot;starý&quot; spôsob (len otvoriť stránku Intrastatu v režime elektronickej komunikácie)</source>
        <translation>use the &quot;old&quot; way (only open the Intrastat page in electronic communication mode)</translation>
    </message>
    <message>
        <source>Adresa:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Meno:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Heslo:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Nastavenie kumulácie</source>
        <translation>Cumulation</translation>
    </message>
    <message>
        <source>Nastavenie tlače</source>
        <translation>Printing</translation>
    </message>
    <message>
        <source>Nastavenie zápisu položky</source>
        <translation>Item entry</translation>
    </message>
    <message>
        <source>Odosielanie správ</source>
        <translation>Sending messages</translation>
    </message>
    <message>
        <source>Nastavenie aktualizácie</source>
        <translation>Updates</translation>
    </message>
    <message>
        <source>Nastavenie pripojenia na internet</source>
        <translation>Internet connection</translation>
    </message>
    <message>
        <source>XML parser</source>
        <translation>XML parser</translation>
    </message>
    <message>
        <source>Téma (vyžaduje reštart programu)</source>
        <translation>Theme (requires a restart of the program)</translation>
    </message>
    <message>
        <source>Jazyk (vyžaduje reštart programu)</source>
        <translation>Language (requires a restart of the program)</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Storno</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Súbor %1 sa nedá zapísať</source>
        <translation>The file %1 cannot be written</translation>
    </message>
</context>
<context>
    <name>Tobdobie_f</name>
    <message>
        <source>Obdobie platnosti</source>
        <translation>Validity</translation>
    </message>
    <message>
        <source>* Pl&amp;atnosť od:</source>
        <translation>* Valid &amp;from:</translation>
    </message>
    <message>
        <source>Plat&amp;nosť do:</source>
        <translation>Valid &amp;to:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Storno</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Dátum začiatku platnosti musí byť vyplnený</source>
        <translation>The valid-from date must be filled in</translation>
    </message>
</context>
<context>
    <name>Tobrat_f</name>
    <message>
        <source>Celkový obrat</source>
        <translation>Total turnover</translation>
    </message>
    <message>
        <source>Celkový obrat za obdobie od:</source>
        <translation>Total turnover for the period from:</translation>
    </message>
    <message>
        <source>do:</source>
        <translation>to:</translation>
    </message>
    <message>
        <source>Hlásenia o vývoze tovaru v rámci EÚ</source>
        <translation>Declarations of dispatches of goods within the EU</translation>
    </message>
    <message>
        <source>Hlásenia o dovoze tovaru v rámci EÚ</source>
        <translation>Declarations of arrivals of goods within the EU</translation>
    </message>
    <message>
        <source>za faktúru</source>
        <translation>for invoice</translation>
    </message>
    <message>
        <source>č.</source>
        <translation>no.</translation>
    </message>
    <message>
        <source>Zobraziť</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Počet položiek:</source>
        <translation>Number of items:</translation>
    </message>
    <message>
        <source>Celková hodnota tovaru:</source>
        <translation>Total value of goods:</translation>
    </message>
    <message>
        <source>Celková hmotnosť:</source>
        <translation>Total net mass:</translation>
    </message>
    <message>
        <source>Celkové množstvo:</source>
        <translation>Total quantity:</translation>
    </message>
    <message>
        <source>Nekumulovane:</source>
        <translation>Uncumulated:</translation>
    </message>
    <message>
        <source>&amp;Zatvoriť</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Chyba pri výpočte obratu</source>
        <translation>Error while computing the turnover</translation>
    </message>
    <message>
        <source>Nie je vyplnený mesiac</source>
        <translation>The month is not filled in</translation>
    </message>
    <message>
        <source>Chybný rok</source>
        <translation>Invalid year</translation>
    </message>
    <message>
        <source>Zadajte presnejšie obdobie</source>
        <translation>Enter a narrower period</translation>
    </message>
</context>
<context>
    <name>Todoslat_f</name>
    <message>
        <source>Výpis o doručení XML správy</source>
        <translation>Delivery report of the XML message</translation>
    </message>
    <message>
        <source>Kompletný výpis o doručení XML správ</source>
        <translation>Complete delivery report of XML messages</translation>
    </message>
    <message>
        <source>Komunikácia s portálom Intrastatu</source>
        <translation>Communication with the Intrastat portal</translation>
    </message>
    <message>
        <source>Súbor</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Dátum odoslania</source>
        <translation>Date sent</translation>
    </message>
    <message>
        <source>Dátum spracovania</source>
        <translation>Date processed</translation>
    </message>
    <message>
        <source>Stav</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Poznámka</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Výpis o doručení XML správy:</source>
        <translation>Delivery report of the XML message:</translation>
    </message>
</context>
<context>
    <name>Toprava_f</name>
    <message>
        <source>Oprava hlásenia</source>
        <translation>Declaration correction</translation>
    </message>
    <message>
        <source>Opraviť chybné položky a označiť hlásenie ako neodoslané  (hlásenie je potrebné odoslať štandardným spôsobom)</source>
        <translation>Correct the wrong items and mark the declaration as not sent  (the declaration must then be sent the usual way)</translation>
    </message>
    <message>
        <source>napr. ak bolo hlásenie pri spracovaní IS Draveny označené vo výpise o doručení ako chybné</source>
        <translation>e.g. when the processing by IS Draveny marked the declaration as wrong in the delivery report</translation>
    </message>
    <message>
        <source>Vytvoriť opravné hlásenie</source>
        <translation>Create a correction</translation>
    </message>
    <message>
        <source>napr. ak riadne hlásenie bolo úspešne schválené IS Draveny, ale zistili ste v ňom dodatočné chyby,</source>
        <translation>e.g. when IS Draveny approved the regular declaration but you have since found errors in it,</translation>
    </message>
    <message>
        <source>viď metodická príručka ŠÚSR - opravy hlásení</source>
        <translation>see the Statistical Office&apos;s methodological guide - corrections of declarations</translation>
    </message>
    <message>
        <source>Pokračovať</source>
        <translation>Continue</translation>
    </message>
</context>
<context>
    <name>Tpolozka_f</name>
    <message>
        <source>Záznam bol zrušený iným používateľom, uložiť ?</source>
        <translation>The record was deleted by another user, save it?</translation>
    </message>
    <message>
        <source>Otázka</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Chyba pri zápise hlásenia</source>
        <translation>Error writing the declaration</translation>
    </message>
    <message>
        <source>hlásenia o vývoze tovaru v rámci EÚ %1/%2/%3</source>
        <translation>of the declaration of dispatches of goods within the EU %1/%2/%3</translation>
    </message>
    <message>
        <source>hlásenia o dovoze tovaru v rámci EÚ %1/%2/%3</source>
        <translation>of the declaration of arrivals of goods within the EU %1/%2/%3</translation>
    </message>
    <message>
        <source>Nová položka </source>
        <translation>New item </translation>
    </message>
    <message>
        <source>Oprava položky </source>
        <translation>Editing item </translation>
    </message>
    <message>
        <source>Kód tovaru *</source>
        <translation>Commodity code *</translation>
    </message>
    <message>
        <source>Členský štát určenia</source>
        <translation>Member state of destination</translation>
    </message>
    <message>
        <source>Členský štát zaslania</source>
        <translation>Member state of consignment</translation>
    </message>
    <message>
        <source>Región pôvodu</source>
        <translation>Region of origin</translation>
    </message>
    <message>
        <source>Región určenia</source>
        <translation>Region of destination</translation>
    </message>
    <message>
        <source>Čistá hmotnosť (kg)</source>
        <translation>Net mass (kg)</translation>
    </message>
    <message>
        <source>Množstvo v dodatkových MJ</source>
        <translation>Quantity in supplementary units</translation>
    </message>
    <message>
        <source>merná jednotka</source>
        <translation>unit of measure</translation>
    </message>
    <message>
        <source>Druh dopravy *</source>
        <translation>Mode of transport *</translation>
    </message>
    <message>
        <source>Krajina pôvodu *</source>
        <translation>Country of origin *</translation>
    </message>
    <message>
        <source>IČD partnera *</source>
        <translation>Partner VAT number *</translation>
    </message>
    <message>
        <source>Druh obchodu *</source>
        <translation>Nature of transaction *</translation>
    </message>
    <message>
        <source>Dodacie podmienky *</source>
        <translation>Delivery terms *</translation>
    </message>
    <message>
        <source>Opis tovaru</source>
        <translation>Description of goods</translation>
    </message>
    <message>
        <source>Faktúra č.</source>
        <translation>Invoice no.</translation>
    </message>
    <message>
        <source>Poznámka</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Z&amp;mazať údaje</source>
        <translation>&amp;Delete data</translation>
    </message>
    <message>
        <source>Chyba pri oprave hlásenia</source>
        <translation>Error correcting the declaration</translation>
    </message>
    <message>
        <source>Druh dopravy</source>
        <translation>Transport</translation>
    </message>
    <message>
        <source>Druh obchodu</source>
        <translation>Nature of trans.</translation>
    </message>
    <message>
        <source>Dodacie podmienky</source>
        <translation>Delivery terms</translation>
    </message>
    <message>
        <source>Krajina pôvodu</source>
        <translation>Country of origin</translation>
    </message>
    <message>
        <source>IČD partnera</source>
        <translation>Partner VAT no.</translation>
    </message>
    <message>
        <source>Chyba pri čítaní vzoru položky</source>
        <translation>Error reading the item template</translation>
    </message>
    <message>
        <source>Členský štát</source>
        <translation>Member state</translation>
    </message>
    <message>
        <source>Región</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>%1 %2 nie je v číselníku</source>
        <translation>%1 %2 is not in the code list</translation>
    </message>
    <message>
        <source>&amp;Vzory položiek</source>
        <translation>Item &amp;templates</translation>
    </message>
    <message>
        <source>&amp;Uložiť ako vzor</source>
        <translation>&amp;Save as template</translation>
    </message>
    <message>
        <source>Colný sadzobník</source>
        <translation>Customs tariff</translation>
    </message>
    <message>
        <source>Lokálny colný sadzobník</source>
        <translation>Local customs tariff</translation>
    </message>
    <message>
        <source>Kalkulačka</source>
        <translation>Calculator</translation>
    </message>
    <message>
        <source>Kurzový lístok</source>
        <translation>Exchange rates</translation>
    </message>
</context>
<context>
    <name>Tprah9950_f</name>
    <message>
        <source>Prah položky 99500000</source>
        <translation>Threshold of item 99500000</translation>
    </message>
    <message>
        <source>Prah v EURO</source>
        <translation>Threshold in EURO</translation>
    </message>
    <message>
        <source>Prah v SKK</source>
        <translation>Threshold in SKK</translation>
    </message>
    <message>
        <source>Výška prahu:</source>
        <translation>Threshold amount:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Chyba pri čítaní prahu</source>
        <translation>Error while reading the threshold</translation>
    </message>
</context>
<context>
    <name>Tprehlad_f</name>
    <message>
        <source>Prehľad hlásení</source>
        <translation>Declarations</translation>
    </message>
    <message>
        <source>Podľa toku tovaru</source>
        <translation>By flow of goods</translation>
    </message>
    <message>
        <source>hlásenia o vývoze tovaru v rámci EÚ</source>
        <translation>declarations of dispatches of goods within the EU</translation>
    </message>
    <message>
        <source>hlásenia o dovoze tovaru v rámci EÚ</source>
        <translation>declarations of arrivals of goods within the EU</translation>
    </message>
    <message>
        <source>všetky</source>
        <translation>all</translation>
    </message>
    <message>
        <source>Podľa spracovania</source>
        <translation>By processing</translation>
    </message>
    <message>
        <source>neodoslané</source>
        <translation>not sent</translation>
    </message>
    <message>
        <source>odoslané</source>
        <translation>sent</translation>
    </message>
    <message>
        <source>Číslo(Por.č./Mesiac/Rok)</source>
        <translation>Number (Seq./Month/Year)</translation>
    </message>
    <message>
        <source>Dátum poslednej zmeny</source>
        <translation>Date of the last change</translation>
    </message>
    <message>
        <source>Dátum odoslania</source>
        <translation>Date sent</translation>
    </message>
    <message>
        <source>&amp;Usporiadať podľa:</source>
        <translation>&amp;Sort by:</translation>
    </message>
    <message>
        <source>Hľ&amp;adať text:</source>
        <translation>F&amp;ind text:</translation>
    </message>
    <message>
        <source>Tlačiť celé hlásenie</source>
        <translation>Print the whole declaration</translation>
    </message>
    <message>
        <source>&amp;Zatvoriť</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Chyba pri práci s hlásením</source>
        <translation>Error working with the declaration</translation>
    </message>
    <message>
        <source>&amp;Detaily</source>
        <translation>De&amp;tails</translation>
    </message>
    <message>
        <source>&amp;Nové</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Opraviť</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Z&amp;rušiť</source>
        <translation>C&amp;ancel</translation>
    </message>
    <message>
        <source>&amp;Tlačiť</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Kumu&amp;lovať</source>
        <translation>Cumu&amp;late</translation>
    </message>
    <message>
        <source>Z&amp;mazať</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Kopírovať hlásenie</source>
        <translation>Copy declaration</translation>
    </message>
    <message>
        <source>Hľadať podľa čísla faktúry</source>
        <translation>Search by invoice number</translation>
    </message>
    <message>
        <source>Exportovať hlásenie do PDF</source>
        <translation>Export the declaration to PDF</translation>
    </message>
    <message>
        <source>Celkový obrat</source>
        <translation>Total turnover</translation>
    </message>
    <message>
        <source>Tlačiť hlásenie po položkách</source>
        <translation>Print the declaration item by item</translation>
    </message>
    <message>
        <source>Označiť hlásenie ako odoslané</source>
        <translation>Mark the declaration as sent</translation>
    </message>
</context>
<context>
    <name>Tpriradenie_f</name>
    <message>
        <source>P&amp;ridať</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>Zm&amp;eniť</source>
        <translation>C&amp;hange</translation>
    </message>
    <message>
        <source>Zmena obdobia platnosti</source>
        <translation>Change of validity</translation>
    </message>
    <message>
        <source>Z&amp;mazať</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Zatvoriť</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>Tsetfaktura_f</name>
    <message>
        <source>Nastavenie č. faktúry</source>
        <translation>Invoice number setting</translation>
    </message>
    <message>
        <source>* Nastaviť č. faktúry:</source>
        <translation>* Set invoice no.:</translation>
    </message>
    <message>
        <source>pre všetky položky</source>
        <translation>for all items</translation>
    </message>
    <message>
        <source>pre položky</source>
        <translation>for items</translation>
    </message>
    <message>
        <source>&amp;Nastaviť</source>
        <translation>&amp;Set</translation>
    </message>
    <message>
        <source>Chyba pri nastavení č. faktúry</source>
        <translation>Error while setting the invoice number</translation>
    </message>
    <message>
        <source>Prebieha nastavenie, čakajte...</source>
        <translation>Setting, please wait...</translation>
    </message>
    <message>
        <source> položka č. %1</source>
        <translation> item no. %1</translation>
    </message>
    <message>
        <source>Nastavenie ukončené</source>
        <translation>Setting finished</translation>
    </message>
</context>
<context>
    <name>Tsubjekt_f</name>
    <message>
        <source>Spravodajská jednotka</source>
        <translation>Reporting unit</translation>
    </message>
    <message>
        <source>úplná</source>
        <translation>full</translation>
    </message>
    <message>
        <source>zjednodušená</source>
        <translation>simplified</translation>
    </message>
    <message>
        <source>žiadna</source>
        <translation>none</translation>
    </message>
    <message>
        <source>* &amp;IČ pre DPH:</source>
        <translation>* &amp;VAT number:</translation>
    </message>
    <message>
        <source>O&amp;rganizačná jedn.:</source>
        <translation>O&amp;rganisational unit:</translation>
    </message>
    <message>
        <source>* Ná&amp;zov:</source>
        <translation>* Na&amp;me:</translation>
    </message>
    <message>
        <source>* &amp;Ulica:</source>
        <translation>* &amp;Street:</translation>
    </message>
    <message>
        <source>* Obe&amp;c:</source>
        <translation>* To&amp;wn:</translation>
    </message>
    <message>
        <source>* &amp;PSČ:</source>
        <translation>* &amp;Postcode:</translation>
    </message>
    <message>
        <source>* Pl&amp;atnosť od:</source>
        <translation>* Valid &amp;from:</translation>
    </message>
    <message>
        <source>Plat&amp;nosť do:</source>
        <translation>Valid &amp;to:</translation>
    </message>
    <message>
        <source>* Povinnosť o vývoze tovaru v rámci EÚ:</source>
        <translation>* Obligation to declare dispatches within the EU:</translation>
    </message>
    <message>
        <source>* Povinnosť o dovoze tovaru v rámci EÚ:</source>
        <translation>* Obligation to declare arrivals within the EU:</translation>
    </message>
    <message>
        <source>Meno (web):</source>
        <translation>Name (web):</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Storno</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>Tsvc_client</name>
    <message>
        <source>Odoslané</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>Varovanie</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Chybné</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Prijaté</source>
        <translation>Accepted</translation>
    </message>
    <message>
        <source>Schválené</source>
        <translation>Approved</translation>
    </message>
    <message>
        <source>Čiastočne chybné</source>
        <translation>Partial error</translation>
    </message>
    <message>
        <source>Čiastočne schválené</source>
        <translation>Partially approved</translation>
    </message>
    <message>
        <source>CHYBA PARSOVANIA - %1</source>
        <translation>PARSING ERROR - %1</translation>
    </message>
    <message>
        <source>odpoveď nie je text v kódovaní UTF-8</source>
        <translation>the answer is not text in UTF-8</translation>
    </message>
    <message>
        <source>CHYBA PARSOVANIA - Riadok: &quot;%1&quot; - &quot;%2&quot;</source>
        <translation>PARSING ERROR - Line: &quot;%1&quot; - &quot;%2&quot;</translation>
    </message>
    <message>
        <source>XML Error - Document nenájdený</source>
        <translation>XML Error - Document not found</translation>
    </message>
    <message>
        <source>XML Error - Document element nenájdený</source>
        <translation>XML Error - Document element not found</translation>
    </message>
    <message>
        <source>XML Error - ENVELOPE tag nenájdený</source>
        <translation>XML Error - ENVELOPE tag not found</translation>
    </message>
    <message>
        <source>XML Error - BODY tag nenájdený</source>
        <translation>XML Error - BODY tag not found</translation>
    </message>
    <message>
        <source>XML Error - tag %1 nenájdený</source>
        <translation>XML Error - tag %1 not found</translation>
    </message>
    <message>
        <source>CHYBA - %1</source>
        <translation>ERROR - %1</translation>
    </message>
    <message>
        <source>Certifikát %1 sa nedá načítať</source>
        <translation>The certificate %1 cannot be read</translation>
    </message>
    <message>
        <source>Časový limit pripojenia uplynul</source>
        <translation>The connection time limit ran out</translation>
    </message>
    <message>
        <source>Časový limit čítania odpovede uplynul</source>
        <translation>Reading the answer timed out</translation>
    </message>
    <message>
        <source>Odpoveď servera je dlhšia ako %1 bajtov</source>
        <translation>The server&apos;s answer is longer than %1 bytes</translation>
    </message>
    <message>
        <source>Časový limit komunikácie so serverom uplynul</source>
        <translation>The time limit for communicating with the server ran out</translation>
    </message>
    <message>
        <source>(presmerovanie na %1 sa nenasleduje)</source>
        <translation>(the redirection to %1 is not followed)</translation>
    </message>
</context>
<context>
    <name>Ttemy_f</name>
    <message>
        <source>Výber témy</source>
        <translation>Choose a theme</translation>
    </message>
    <message>
        <source>Použiť témy (pri zmene sa vyžaduje reštart programu)</source>
        <translation>Use themes (a change requires a restart of the program)</translation>
    </message>
    <message>
        <source>Vyberte si tému:</source>
        <translation>Choose a theme:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Storno</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Tému %1 sa nepodarilo použiť</source>
        <translation>The theme %1 could not be applied</translation>
    </message>
    <message>
        <source>Chcete reštartovať program ?</source>
        <translation>Do you want to restart the program?</translation>
    </message>
    <message>
        <source>Otázka</source>
        <translation>Question</translation>
    </message>
</context>
<context>
    <name>Tuzivatel_f</name>
    <message>
        <source>Používateľ</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Žiadna východzia spravodajská jednotka</source>
        <translation>No default reporting unit</translation>
    </message>
    <message>
        <source>1 - Superpoužívateľ</source>
        <translation>1 - Superuser</translation>
    </message>
    <message>
        <source>2 - Odosielateľ</source>
        <translation>2 - Sender</translation>
    </message>
    <message>
        <source>3 - Zapisovateľ</source>
        <translation>3 - Clerk</translation>
    </message>
    <message>
        <source>* &amp;Meno:</source>
        <translation>* &amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Celé meno:</source>
        <translation>F&amp;ull name:</translation>
    </message>
    <message>
        <source>&amp;Heslo:</source>
        <translation>&amp;Password:</translation>
    </message>
    <message>
        <source>Potvrdenie hesla:</source>
        <translation>Confirm password:</translation>
    </message>
    <message>
        <source>&amp;Východzia spravod. jedn.:</source>
        <translation>&amp;Default reporting unit:</translation>
    </message>
    <message>
        <source>* Priorita:</source>
        <translation>* Priority:</translation>
    </message>
    <message>
        <source>* Pl&amp;atnosť od:</source>
        <translation>* Valid &amp;from:</translation>
    </message>
    <message>
        <source>Plat&amp;nosť do:</source>
        <translation>Valid &amp;to:</translation>
    </message>
    <message>
        <source>Zástupca</source>
        <translation>Representative</translation>
    </message>
    <message>
        <source>* IČ pre DPH:</source>
        <translation>* VAT number:</translation>
    </message>
    <message>
        <source>* Názov:</source>
        <translation>* Name:</translation>
    </message>
    <message>
        <source>* Ulica:</source>
        <translation>* Street:</translation>
    </message>
    <message>
        <source>* PSČ:</source>
        <translation>* Postcode:</translation>
    </message>
    <message>
        <source>* Obec:</source>
        <translation>* Town:</translation>
    </message>
    <message>
        <source>Hlásenie zostavil</source>
        <translation>Declaration prepared by</translation>
    </message>
    <message>
        <source>* Meno:</source>
        <translation>* Name:</translation>
    </message>
    <message>
        <source>* Adresa:</source>
        <translation>* Address:</translation>
    </message>
    <message>
        <source>* Tel.č.:</source>
        <translation>* Phone:</translation>
    </message>
    <message>
        <source>Fax:</source>
        <translation>Fax:</translation>
    </message>
    <message>
        <source>* E-mail:</source>
        <translation>* E-mail:</translation>
    </message>
    <message>
        <source>Kopírovať lokálny CS od používateľa</source>
        <translation>Copy the local tariff from user</translation>
    </message>
    <message>
        <source>Vymazať pôvodný lokálny CS</source>
        <translation>Delete the existing local tariff</translation>
    </message>
    <message>
        <source>Kopírovať vzory položiek od používateľa</source>
        <translation>Copy the item templates from user</translation>
    </message>
    <message>
        <source>Vymazať pôvodné vzory</source>
        <translation>Delete the existing templates</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Storno</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Chyba pri čítaní údajov</source>
        <translation>Error reading the data</translation>
    </message>
</context>
<context>
    <name>Tvyber_f</name>
    <message>
        <source>Kód tovaru</source>
        <translation>Commodity code</translation>
    </message>
    <message>
        <source>Opis tovaru</source>
        <translation>Description of goods</translation>
    </message>
    <message>
        <source>Hodnota tovaru (Sk)</source>
        <translation>Value of goods (SKK)</translation>
    </message>
    <message>
        <source>Čistá hmotnosť (kg)</source>
        <translation>Net mass (kg)</translation>
    </message>
    <message>
        <source>Množstvo v dodatkových MJ</source>
        <translation>Quantity in supplementary units</translation>
    </message>
    <message>
        <source>Druh dopravy</source>
        <translation>Transport</translation>
    </message>
    <message>
        <source>Druh obchodu</source>
        <translation>Nature of trans.</translation>
    </message>
    <message>
        <source>Dodacie podmienky</source>
        <translation>Delivery terms</translation>
    </message>
    <message>
        <source>Krajina pôvodu</source>
        <translation>Country of origin</translation>
    </message>
    <message>
        <source>IČD partnera</source>
        <translation>Partner VAT no.</translation>
    </message>
    <message>
        <source>* Pl&amp;atnosť od:</source>
        <translation>* Valid &amp;from:</translation>
    </message>
    <message>
        <source>Plat&amp;nosť do:</source>
        <translation>Valid &amp;to:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Storno</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Členský štát určenia</source>
        <translation>Member state of destination</translation>
    </message>
    <message>
        <source>Členský štát zaslania</source>
        <translation>Member state of consignment</translation>
    </message>
    <message>
        <source>Región pôvodu</source>
        <translation>Region of origin</translation>
    </message>
    <message>
        <source>Región určenia</source>
        <translation>Region of destination</translation>
    </message>
    <message>
        <source>Dátum začiatku platnosti musí byť vyplnený</source>
        <translation>The valid-from date must be filled in</translation>
    </message>
</context>
<context>
    <name>Tweblogin_f</name>
    <message>
        <source>Uložiť meno pre aktuálnu sprav. jednotku</source>
        <translation>Save the name for the current reporting unit</translation>
    </message>
    <message>
        <source>Zapamätať heslo počas spustenia programu</source>
        <translation>Remember the password while the program runs</translation>
    </message>
    <message>
        <source>Web Kolvex-SK prihlásenie</source>
        <translation>Kolvex-SK web login</translation>
    </message>
    <message>
        <source>&amp;Prihlasovacie meno pridelené ŠÚSR</source>
        <translation>&amp;Login name assigned by the Statistical Office</translation>
    </message>
    <message>
        <source>&amp;Heslo:</source>
        <translation>&amp;Password:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Storno</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Chyba pri zápise prihlasovacieho mena</source>
        <translation>Error writing the login name</translation>
    </message>
</context>
<context>
    <name>Txml_f</name>
    <message>
        <source>Správa bola uložená do súboru %1</source>
        <translation>The message was saved to the file %1</translation>
    </message>
    <message>
        <source>Generovanie správ</source>
        <translation>Message generation</translation>
    </message>
    <message>
        <source>Generovať všetky</source>
        <translation>Generate all</translation>
    </message>
    <message>
        <source>Generovať za obdobie od</source>
        <translation>Generate for the period from</translation>
    </message>
    <message>
        <source>do</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Neodoslané</source>
        <translation>Not sent</translation>
    </message>
    <message>
        <source>Hlásenie o vývoze tovaru v rámci EÚ</source>
        <translation>Declaration of dispatches of goods within the EU</translation>
    </message>
    <message>
        <source>Hlásenie o dovoze tovaru v rámci EÚ</source>
        <translation>Declaration of arrivals of goods within the EU</translation>
    </message>
    <message>
        <source>* Por.číslo/Mesiac/Rok</source>
        <translation>* No./Month/Year</translation>
    </message>
    <message>
        <source>Odoslané</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>&amp;Generovať</source>
        <translation>&amp;Generate</translation>
    </message>
    <message>
        <source>&amp;Uložiť správu</source>
        <translation>Sa&amp;ve message</translation>
    </message>
    <message>
        <source>&amp;Odoslať správu</source>
        <translation>&amp;Send message</translation>
    </message>
    <message>
        <source>Odoslať správu (cez web prehliadač)</source>
        <translation>Send message (through the web browser)</translation>
    </message>
    <message>
        <source>Opätovne odoslať (cez web prehliadač)</source>
        <translation>Send again (through the web browser)</translation>
    </message>
    <message>
        <source>Výpis o doručení XML správy  (cez web prehliadač)</source>
        <translation>Delivery report of the XML message  (through the web browser)</translation>
    </message>
    <message>
        <source>Kompletný výpis o doručení správ</source>
        <translation>Complete delivery report of messages</translation>
    </message>
    <message>
        <source>Hlásenia</source>
        <translation>Declarations</translation>
    </message>
    <message>
        <source>Správa</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Opäť generovať</source>
        <translation>Generate again</translation>
    </message>
    <message>
        <source>Uložiť správu ako</source>
        <translation>Save message as</translation>
    </message>
    <message>
        <source>XML súbory (*.xml)</source>
        <translation>XML files (*.xml)</translation>
    </message>
    <message>
        <source>Všetky súbory (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
</context>
<context>
    <name>Tzapis_f</name>
    <message>
        <source>Zápis nového hlásenia: %1</source>
        <translation>Entering a new declaration: %1</translation>
    </message>
    <message>
        <source>Prezeranie hlásenia: %1</source>
        <translation>Viewing the declaration: %1</translation>
    </message>
    <message>
        <source>Oprava hlásenia: %1</source>
        <translation>Correcting the declaration: %1</translation>
    </message>
    <message>
        <source>Chyba pri čítaní hlásenia</source>
        <translation>Error reading the declaration</translation>
    </message>
    <message>
        <source>O - Hlásenie o vývoze tovaru v rámci EÚ</source>
        <translation>O - Declaration of dispatches of goods within the EU</translation>
    </message>
    <message>
        <source>P - Hlásenie o dovoze tovaru v rámci EÚ</source>
        <translation>P - Declaration of arrivals of goods within the EU</translation>
    </message>
    <message>
        <source>Priradiť por.číslo</source>
        <translation>Assign seq. no.</translation>
    </message>
    <message>
        <source>Nulové hlásenie</source>
        <translation>Nil declaration</translation>
    </message>
    <message>
        <source>Organizačná jednotka:</source>
        <translation>Organisational unit:</translation>
    </message>
    <message>
        <source>Typ hlásenia: *</source>
        <translation>Declaration type: *</translation>
    </message>
    <message>
        <source>Rok: *</source>
        <translation>Year: *</translation>
    </message>
    <message>
        <source>Mesiac: *</source>
        <translation>Month: *</translation>
    </message>
    <message>
        <source>Zmeniť por.číslo</source>
        <translation>Change seq. no.</translation>
    </message>
    <message>
        <source>Zmeniť obdobie</source>
        <translation>Change period</translation>
    </message>
    <message>
        <source>Faktúra</source>
        <translation>Invoice</translation>
    </message>
    <message>
        <source>Nastaviť č. faktúry</source>
        <translation>Set invoice number</translation>
    </message>
    <message>
        <source>&amp;Detaily kumulácie</source>
        <translation>Cumulation de&amp;tails</translation>
    </message>
    <message>
        <source>Por.číslo:</source>
        <translation>Seq. no.:</translation>
    </message>
    <message>
        <source>Číslo opravy:</source>
        <translation>Correction number:</translation>
    </message>
    <message>
        <source>Celková hodnota tovaru:</source>
        <translation>Total value of goods:</translation>
    </message>
    <message>
        <source>Celkové množstvo:</source>
        <translation>Total quantity:</translation>
    </message>
    <message>
        <source>Celková hmotnosť:</source>
        <translation>Total net mass:</translation>
    </message>
    <message>
        <source>Položky:</source>
        <translation>Items:</translation>
    </message>
    <message>
        <source>&amp;Kopírovať položku</source>
        <translation>Co&amp;py item</translation>
    </message>
    <message>
        <source>&amp;Nová položka</source>
        <translation>&amp;New item</translation>
    </message>
    <message>
        <source>&amp;Opraviť položku</source>
        <translation>&amp;Edit item</translation>
    </message>
    <message>
        <source>Z&amp;mazať položku</source>
        <translation>&amp;Delete item</translation>
    </message>
    <message>
        <source>&amp;Zatvoriť</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Chyba pri zápise hlásenia</source>
        <translation>Error writing the declaration</translation>
    </message>
    <message>
        <source>Kód tovaru</source>
        <translation>Commodity code</translation>
    </message>
    <message>
        <source>Členský štát určenia</source>
        <translation>Member state of destination</translation>
    </message>
    <message>
        <source>Členský štát zaslania</source>
        <translation>Member state of consignment</translation>
    </message>
    <message>
        <source>IČD partnera</source>
        <translation>Partner VAT no.</translation>
    </message>
    <message>
        <source>Región pôvodu</source>
        <translation>Region of origin</translation>
    </message>
    <message>
        <source>Región určenia</source>
        <translation>Region of destination</translation>
    </message>
    <message>
        <source>Čistá hmotnosť (kg)</source>
        <translation>Net mass (kg)</translation>
    </message>
    <message>
        <source>Množstvo v dodatkových MJ</source>
        <translation>Quantity in supplementary units</translation>
    </message>
    <message>
        <source>Druh dopravy</source>
        <translation>Transport</translation>
    </message>
    <message>
        <source>Krajina pôvodu</source>
        <translation>Country of origin</translation>
    </message>
    <message>
        <source>Druh obchodu</source>
        <translation>Nature of trans.</translation>
    </message>
    <message>
        <source>Dodacie podmienky</source>
        <translation>Delivery terms</translation>
    </message>
    <message>
        <source>Opis tovaru</source>
        <translation>Description of goods</translation>
    </message>
    <message>
        <source>Faktúra č.</source>
        <translation>Invoice no.</translation>
    </message>
    <message>
        <source>Chyba pri oprave hlásenia</source>
        <translation>Error correcting the declaration</translation>
    </message>
    <message>
        <source>Zmena por.čísla</source>
        <translation>Change of seq. no.</translation>
    </message>
    <message>
        <source>Staré poradové číslo:</source>
        <translation>Old sequence number:</translation>
    </message>
    <message>
        <source>&amp;Nové poradové číslo: *</source>
        <translation>&amp;New sequence number: *</translation>
    </message>
    <message>
        <source>Zmena obdobia</source>
        <translation>Change of period</translation>
    </message>
    <message>
        <source>Starý mesiac:</source>
        <translation>Old month:</translation>
    </message>
    <message>
        <source>&amp;Nový mesiac: *</source>
        <translation>&amp;New month: *</translation>
    </message>
</context>
<context>
    <name>Tzmenahesla_f</name>
    <message>
        <source>Zmena hesla</source>
        <translation>Change password</translation>
    </message>
    <message>
        <source>S&amp;taré heslo:</source>
        <translation>O&amp;ld password:</translation>
    </message>
    <message>
        <source>&amp;Nové heslo:</source>
        <translation>&amp;New password:</translation>
    </message>
    <message>
        <source>&amp;Potvrdenie nového hesla:</source>
        <translation>Con&amp;firm new password:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Storno</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>Tzostavy_f</name>
    <message>
        <source>Tlačové zostavy</source>
        <translation>Reports</translation>
    </message>
    <message>
        <source>Podľa toku tovaru</source>
        <translation>By flow of goods</translation>
    </message>
    <message>
        <source>Hlásenia o vývoze tovaru v rámci EÚ</source>
        <translation>Declarations of dispatches within the EU</translation>
    </message>
    <message>
        <source>Hlásenia o dovoze tovaru v rámci EÚ</source>
        <translation>Declarations of arrivals within the EU</translation>
    </message>
    <message>
        <source>Podľa typu zostavy</source>
        <translation>By type of report</translation>
    </message>
    <message>
        <source>po položkách</source>
        <translation>by items</translation>
    </message>
    <message>
        <source>sumárne</source>
        <translation>totals</translation>
    </message>
    <message>
        <source>Podľa súčtu</source>
        <translation>By sum</translation>
    </message>
    <message>
        <source>Jednotlivo</source>
        <translation>Each item</translation>
    </message>
    <message>
        <source>Sčítať rovnaké tovary</source>
        <translation>Sum equal goods</translation>
    </message>
    <message>
        <source>Sčítať rovnaké faktúry</source>
        <translation>Sum equal invoices</translation>
    </message>
    <message>
        <source>Podľa kumulácie</source>
        <translation>By cumulation</translation>
    </message>
    <message>
        <source>Kumulovane</source>
        <translation>Cumulated</translation>
    </message>
    <message>
        <source>Nekumulovane</source>
        <translation>Not cumulated</translation>
    </message>
    <message>
        <source>Za obdobie &amp;od:</source>
        <translation>For the period &amp;from:</translation>
    </message>
    <message>
        <source>d&amp;o:</source>
        <translation>t&amp;o:</translation>
    </message>
    <message>
        <source>&amp;Tlačiť</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Zatvoriť</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Chyba pri tlači zostavy</source>
        <translation>Error while printing the report</translation>
    </message>
</context>
<context>
    <name>Updates</name>
    <message>
        <source>nová verzia programu </source>
        <translation>a new version of the program </translation>
    </message>
    <message>
        <source>nová verzia číselníkov </source>
        <translation>a new version of the code lists </translation>
    </message>
    <message>
        <source>nová verzia colného sadzobníka </source>
        <translation>a new version of the tariff </translation>
    </message>
    <message>
        <source>Zistená </source>
        <translation>Found: </translation>
    </message>
    <message>
        <source>Zobraziť okno s aktualizáciami ?</source>
        <translation>Show the updates window?</translation>
    </message>
    <message>
        <source>Otázka</source>
        <translation>Question</translation>
    </message>
</context>
<context>
    <name>Users</name>
    <message>
        <source>: používatelia</source>
        <translation>: users</translation>
    </message>
    <message>
        <source>: spravodajské jednotky</source>
        <translation>: reporting units</translation>
    </message>
    <message>
        <source>: lokálny colný sadzobník</source>
        <translation>: local tariff</translation>
    </message>
    <message>
        <source>: vzory položiek hlásenia</source>
        <translation>: item templates</translation>
    </message>
    <message>
        <source>: aktuálny kurzový lístok</source>
        <translation>: current exchange rates</translation>
    </message>
    <message>
        <source>: mesačný kurzový lístok (SKK)</source>
        <translation>: monthly exchange rates (SKK)</translation>
    </message>
    <message>
        <source>: mesačný kurzový lístok (€)</source>
        <translation>: monthly exchange rates (€)</translation>
    </message>
    <message>
        <source>Vývoz</source>
        <translation>Dispatches</translation>
    </message>
    <message>
        <source>Dovoz</source>
        <translation>Arrivals</translation>
    </message>
    <message>
        <source>Chcete naozaj zmazať aktuálny záznam ?</source>
        <translation>Do you really want to delete the current record?</translation>
    </message>
    <message>
        <source>Otázka</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Používateľa Kolvexana nemožno vymazať</source>
        <translation>The user Kolvexana cannot be deleted</translation>
    </message>
    <message>
        <source>Chyba pri mazaní záznamu</source>
        <translation>Error deleting the record</translation>
    </message>
    <message>
        <source>Výber vzoru položky hlásenia</source>
        <translation>Choose an item template</translation>
    </message>
    <message>
        <source>Výber spravodajskej jednotky</source>
        <translation>Choose a reporting unit</translation>
    </message>
    <message>
        <source>Výber používateľa</source>
        <translation>Choose a user</translation>
    </message>
    <message>
        <source>Výber položky lokálneho CS</source>
        <translation>Choose a local tariff line</translation>
    </message>
    <message>
        <source>Priradenie spravodajskej jednotky používateľom</source>
        <translation>Assigning reporting units to the user</translation>
    </message>
    <message>
        <source>Používateľ %1 má priradené tieto spravodajské jednotky: </source>
        <translation>User %1 is assigned these reporting units: </translation>
    </message>
    <message>
        <source>Priradenie používateľa spravodajským jednotkám</source>
        <translation>Assigning users to the reporting unit</translation>
    </message>
    <message>
        <source>Spravodajskej jednotke %1 sú priradení títo používatelia: </source>
        <translation>The reporting unit %1 is assigned to these users: </translation>
    </message>
    <message>
        <source>Rovnaké priradenie s prekrývajúcou sa dobou platnosti už existuje</source>
        <translation>The same assignment with an overlapping validity already exists</translation>
    </message>
    <message>
        <source>Chyba pri zápise nového priradenia</source>
        <translation>Error writing the new assignment</translation>
    </message>
    <message>
        <source>Chyba pri zápise nového záznamu</source>
        <translation>Error while writing the new record</translation>
    </message>
    <message>
        <source>Priradenie bolo zrušené iným používateľom, uložiť ?</source>
        <translation>The assignment was removed by another user. Save it?</translation>
    </message>
    <message>
        <source>Chyba pri zmene záznamu</source>
        <translation>Error while changing the record</translation>
    </message>
    <message>
        <source>Chcete naozaj zmazať dané priradenie ?</source>
        <translation>Do you really want to delete this assignment?</translation>
    </message>
    <message>
        <source>Spravodajská jednotka so zadaným IČD a prekrývajúcou sa dobou platnosti už existuje</source>
        <translation>A reporting unit with this VAT number and an overlapping validity already exists</translation>
    </message>
    <message>
        <source>IČ pre DPH musí byť vyplnené</source>
        <translation>The VAT number must be filled in</translation>
    </message>
    <message>
        <source>Chybné IČ pre DPH</source>
        <translation>Wrong VAT number</translation>
    </message>
    <message>
        <source>IČ pre DPH musí byť vo formáte SKOXXXXXXXXX, kde O=[1..9],X=[0..9]</source>
        <translation>The VAT number must have the form SKOXXXXXXXXX, where O=[1..9],X=[0..9]</translation>
    </message>
    <message>
        <source>a číselná časť musí byť deliteľná 11-imi bezo zvyšku</source>
        <translation>and its numeric part must be divisible by 11</translation>
    </message>
    <message>
        <source>Ponechať ?</source>
        <translation>Keep it?</translation>
    </message>
    <message>
        <source>Názov spravodajskej jednotky musí byť vyplnený</source>
        <translation>The name of the reporting unit must be filled in</translation>
    </message>
    <message>
        <source>Ulica musí byť vyplnená</source>
        <translation>The street must be filled in</translation>
    </message>
    <message>
        <source>Obec musí byť vyplnená</source>
        <translation>The town must be filled in</translation>
    </message>
    <message>
        <source>PSČ musí byť vyplnené</source>
        <translation>The postcode must be filled in</translation>
    </message>
    <message>
        <source>Dátum začiatku platnosti musí byť vyplnený</source>
        <translation>The valid-from date must be filled in</translation>
    </message>
    <message>
        <source>Povinnosť o vývoze tovaru v rámci EÚ musí byť vyplnená</source>
        <translation>The obligation to declare dispatches within the EU must be filled in</translation>
    </message>
    <message>
        <source>Povinnosť o dovoze tovaru v rámci EÚ musí byť vyplnená</source>
        <translation>The obligation to declare arrivals within the EU must be filled in</translation>
    </message>
    <message>
        <source>Zjednodušená povinnosť nie je povolená</source>
        <translation>The simplified obligation is not allowed</translation>
    </message>
    <message>
        <source>Záznam bol zrušený iným používateľom, uložiť ?</source>
        <translation>The record was deleted by another user, save it?</translation>
    </message>
    <message>
        <source>Používateľ so zadaným menom a prekrývajúcou sa dobou platnosti už existuje</source>
        <translation>A user with this name and an overlapping validity already exists</translation>
    </message>
    <message>
        <source>Meno používateľa musí byť vyplnené</source>
        <translation>The user name must be filled in</translation>
    </message>
    <message>
        <source>Heslá sa nezhodujú</source>
        <translation>The passwords do not match</translation>
    </message>
    <message>
        <source>Priorita používateľa musí byť vyplnená</source>
        <translation>The user&apos;s priority must be filled in</translation>
    </message>
    <message>
        <source>Používateľovi nemôžete priradiť vyššiu prioritu (s nižším číslom) než akú mate sám</source>
        <translation>You cannot give a user a higher priority (a lower number) than your own</translation>
    </message>
    <message>
        <source>IČD zástupcu musí byť vyplnené</source>
        <translation>The representative&apos;s VAT number must be filled in</translation>
    </message>
    <message>
        <source>Názov zástupcu musí byť vyplnený</source>
        <translation>The representative&apos;s name must be filled in</translation>
    </message>
    <message>
        <source>Ulica zástupcu musí byť vyplnená</source>
        <translation>The representative&apos;s street must be filled in</translation>
    </message>
    <message>
        <source>PSČ zástupcu musí byť vyplnené</source>
        <translation>The representative&apos;s postcode must be filled in</translation>
    </message>
    <message>
        <source>Obec zástupcu musí byť vyplnená</source>
        <translation>The representative&apos;s town must be filled in</translation>
    </message>
    <message>
        <source>Meno zostaviteľa hlásenia musí byť vyplnené</source>
        <translation>The name of the person who prepared the declaration must be filled in</translation>
    </message>
    <message>
        <source>Adresa zostaviteľa hlásenia musí byť vyplnená</source>
        <translation>The address of the person who prepared the declaration must be filled in</translation>
    </message>
    <message>
        <source>Tel. číslo zostaviteľa hlásenia musí byť vyplnené</source>
        <translation>The phone number of the person who prepared the declaration must be filled in</translation>
    </message>
    <message>
        <source>Email zostaviteľa hlásenia musí byť vyplnený</source>
        <translation>The e-mail of the person who prepared the declaration must be filled in</translation>
    </message>
    <message>
        <source>Chyba pri kopírovaní údajov</source>
        <translation>Error copying the data</translation>
    </message>
    <message>
        <source>Platnosť od</source>
        <translation>Valid from</translation>
    </message>
    <message>
        <source>Platnosť do</source>
        <translation>Valid to</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Meno</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Celé meno</source>
        <translation>Full name</translation>
    </message>
    <message>
        <source>Priorita</source>
        <translation>Priority</translation>
    </message>
    <message>
        <source>Zástupca</source>
        <translation>Representative</translation>
    </message>
    <message>
        <source>IČD</source>
        <translation>VAT number</translation>
    </message>
    <message>
        <source>Org.jedn.</source>
        <translation>Org. unit</translation>
    </message>
    <message>
        <source>Názov</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Ulica</source>
        <translation>Street</translation>
    </message>
    <message>
        <source>PSČ</source>
        <translation>Postcode</translation>
    </message>
    <message>
        <source>Obec</source>
        <translation>Town</translation>
    </message>
    <message>
        <source>Kód meny</source>
        <translation>Currency code</translation>
    </message>
    <message>
        <source>Množstvo</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Kurz</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>Mena</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>Dátum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Kód tovaru</source>
        <translation>Commodity code</translation>
    </message>
    <message>
        <source>Popis</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Typ položky</source>
        <translation>Item type</translation>
    </message>
</context>
</TS>
