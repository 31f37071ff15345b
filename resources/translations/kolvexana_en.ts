<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en_US" sourcelanguage="sk_SK">
<context>
    <name>AddItem</name>
    <message>
        <source>Hlásenie č. %1 za obdobie %2/%3 neexistuje</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Do hlásenia č. %1 nie je možné pridať položku (hlásenie je odoslané, opravné alebo zrušené)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chyba pri zápise hlásenia</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>Príkaz vyžaduje prihlásenie: --user MENO</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Používateľ %1 nemá priradenú spravodajskú jednotku %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chýba dodaná databáza %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Databáza %1 už existuje, nič sa neprepísalo</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Priečinok %1 sa nedá vytvoriť</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Súbor %1 sa nedá zapísať</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Declaration</name>
    <message>
        <source>Hodnota tovaru (Sk)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hodnota tovaru (€)</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DeclarationEditor</name>
    <message>
        <source>Typ hlásenia musí byť vyplnený</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chybný rok</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chybný mesiac</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Intrastat systém v Slovenskej republike funguje od mája 2004, staršie obdobie nie je podporované</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Spravodajská jednotka nemá na danom toku spravodajskú povinnosť.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Nastavte ju pomocou Číselníky-&gt;Spravodajské jednotky-&gt;Opraviť</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Pozor, zapisujete hlásenie za neskoršie obdobie ako aktuálne</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Pozor, colný sadzobník pre rok %1 nie je k dispozícii</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Aktualizujte si program aj colný sadzobník na novšiu verziu cez Nápoveda-&gt;Aktualizácie</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>V danom mesiaci je už zapísané nulové hlásenie</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chcete naozaj zapísať ďalšie hlásenie ?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>V danom mesiaci je už zapísané zjednodušené hlásenie</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Pozor, u hlásení za vykazované obdobie počnúc 01/2009 sa hodnota tovaru udáva v EURách</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hlásenie za daný mesiac už existuje.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chcete naozaj zapísať nulové hlásenie ?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Nulové hlásenie bolo zapísané</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chcete naozaj zmazať položku hlásenia ?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chcete kopírovať položku č. %1 ?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Položka č. %1 je kumulovaná z iných položiek.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Pri kopírovaní sa prenesie len výsledná položka. Pokračovať ?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chybné poradové číslo</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hlásenie s por. číslom %1 už v danom mesiaci existuje</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hlásenie za obdobie %1/%2 už existuje</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hlásenie musí mať aspoň jednu položku</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Žiadna položka nebola opravená, preto bude hlásenie vrátené do stavu po odoslaní.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ako dátum odoslania hlásenia bude nastavený aktuálny dátum</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DeclarationForm</name>
    <message>
        <source>Hlásenie č. %1 za obdobie %2/%3 neexistuje</source>
        <translation>Declaration no. %1 for the period %2/%3 does not exist</translation>
    </message>
</context>
<context>
    <name>DeclarationItemsModel</name>
    <message>
        <source>Č.položky</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Kód tovaru</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hodnota tovaru</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Štát zaslania</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Región určenia</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Štát určenia</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>IČD partnera</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Región pôvodu</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Čistá hmotnosť</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Množstvo</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Kód obchodu 1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Kód obchodu 2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Druh dopravy</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Dod.podmienky</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Krajina pôvodu</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DeclarationOverview</name>
    <message>
        <source>Vývoz</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Dovoz</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hlásenie je nulové</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hlásenie je zrušené</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Nulové hlásenie, ktoré už bolo odoslané, nie je možné opraviť.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Zapíšte riadne hlásenie</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Zrušené hlásenie nie je možné opraviť</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hlásenie je nulové. Chcete ho opraviť ?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chcete naozaj zrušiť aktuálne hlásenie ?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hlásenie ešte nebolo odoslané a nie je možné ho zrušiť.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ak chcete vymazať hlásenie z databázy, použite tlačidlo Zmazať</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hlásenie už bolo zrušené</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hlásenie už bolo odoslané</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Jeho zrušenie spôsobí, že bude odoslané rušiace hlásenie.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chcete pokračovať ?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chcete naozaj zmazať aktuálne hlásenie ?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Táto operácia spôsobí vymazanie hlásenia z databázy a je nevratná</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Označiť hlásenie ako odoslané ?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Typ hlásenia</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Mesiac</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Rok</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Por. číslo</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Dátum posl. zmeny</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Dátum odoslania</source>
        <translation type="unfinished" />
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
</context>
<context>
    <name>InstatReader</name>
    <message>
        <source>Chybná štruktúra XML súboru</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chýbajúci TAG INSTAT</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chýbajúci TAG ENVELOPE</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chyba pri parsovaní XML súboru</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Iná chyba</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Žiadne hlásenie</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chyba: %1 - %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Neznáme kódovanie %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Text nie je v kódovaní %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Riadok: "%1" - "%2"</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>ItemValidator</name>
    <message>
        <source>Kód tovaru musí byť vyplnený a musí byť osemmiestny</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Kód tovaru nebol nájdený v colnom sadzobníku</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hodnota tovaru musí byť väčšia ako 0</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Kód tovaru je rovnaký ako hodnota tovaru, ponechať ?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>IČD partnera musí byť vyplnené</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chybné IČD partnera, ponechať ?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chybný formát IČD partnera</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chybný formát IČD partnera, ponechať ?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Opis tovaru musí byť vyplnený</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Čistá hmotnosť musí byť väčšia ako 0</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Množstvo musí byť väčšie ako 0</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Druh dopravy musí byť vyplnený</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Krajina pôvodu musí byť vyplnená</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Druh obchodu musí byť vyplnený</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Druh obchodu musí byť 6,2 alebo 6,3, ak je kód tovaru 9960xxxx</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Kód tovaru musí byť 9960xxxx, ak je druh obchodu 6,2 alebo 6,3</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Dodacie podmienky musia byť vyplnené</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>KumGroupDetails</name>
    <message>
        <source>Kód tovaru</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Druh obchodu</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Dodacie podmienky</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Druh dopravy</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Krajina pôvodu</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>IČD partnera</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Launcher</name>
    <message>
        <source>Dočasný súbor %1 sa nepodarilo odstrániť</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chýba názov programu, ktorý sa má nahradiť</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Program %1 sa nepodarilo nahradiť</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Program %1 sa nepodarilo spustiť</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Súbor %1 sa nepodarilo zapísať</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>LoginRules</name>
    <message>
        <source>Meno musí byť vyplnené</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Používateľ %1 neexistuje alebo nie je platný</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Nesprávne heslo pre používateľa %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Používateľ %1 neexistuje</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MessageGeneration</name>
    <message>
        <source>Nie sú vyplnené povinné údaje o používateľovi %1 v číselníku používateľov v časti Hlásenie zostavil</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Nie je vyplnený mesiac</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chybný rok</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Vygenerovaná správa nebola odoslaná, pokračovať napriek tomu ?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Otázka</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Nie je vyplnené číslo hlásenia</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Žiadne hlásenie na odoslanie</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hlásenie o vývoze tovaru v rámci EÚ č.: %1/%2/%3, počet položiek: %4</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hlásenie o dovoze tovaru v rámci EÚ č.: %1/%2/%3, počet položiek: %4</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Odoslanie sa nepodarilo, označiť hlásenia ako odoslané ?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Odoslanie sa nepodarilo, možnou príčinou je chybné nastavenie pripojenia na internet</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>(Služby-&gt;Nastavenia-&gt;Nastavenie pripojenia na internet), označiť hlásenia ako odoslané ?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Označiť hlásenia ako odoslané ?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Vygenerovaná správa ešte nebola uložená</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Vygenerovaná správa ešte nebola uložená, zatvoriť napriek tomu ?</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>PortalConfig</name>
    <message>
        <source>Adresa portálu Intrastatu nie je nastavená (kolvexana.ini, sekcia PORTAL, kľúč HOST)</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>PortalExchange</name>
    <message>
        <source>Meno musí byť vyplnené</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chyba - %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Vaše heslo expirovalo. Heslo si musíte zmeniť na portáli Intrastatu.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Odosielanie XML správy</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Získavanie výpisu o doručení XML správy</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Získavanie výpisu o doručení všetkých XML správ</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Počet záznamov: %1</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>PortalSession</name>
    <message>
        <source>Spravodajská jednotka nemá prihlasovacie meno na portál; zadajte --portal-user</source>
        <translation type="unfinished" />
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
    <name>Reports</name>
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
        <translation type="unfinished" />
    </message>
    <message>
        <source>hlásenia o vývoze tovaru v rámci EÚ č. %1 - %2/%3</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>hlásenia o dovoze tovaru v rámci EÚ č. %1 - %2/%3</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Členský štát určenia</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Členský štát zaslania</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Región pôvodu</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Región určenia</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source> s hodnotou tovaru nepresahujúcou prah do položky %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source> s hodnotou tovaru nižšou ako prah do položky %1</source>
        <translation type="unfinished" />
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
        <source>Položka "%1" bola vložená</source>
        <translation>Item "%1" was added</translation>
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
        <translation type="unfinished" />
    </message>
    <message>
        <source>Súbor %1 sa nedá čítať</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Súbor %1 nie je databáza</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Tkumpol_f</name>
    <message>
        <source>Kumulované položky</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Kód tovaru</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hodnota tovaru</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Štát určenia</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Región pôvodu</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>IČD partnera</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Štát zaslania</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Región určenia</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Čistá hmotnosť</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Množstvo</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Krajina pôvodu</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Kód obchodu 1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Kód obchodu 2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Druh dopravy</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Dod.podmienky</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Položky:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Opis tovaru</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Členský štát určenia</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Členský štát zaslania</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Čistá hmotnosť (kg)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Množstvo v dodatkových MJ</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Druh obchodu</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Dodacie podmienky</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Faktúra</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Poznámka</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Zatvoriť</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Tkumpopis_f</name>
    <message>
        <source>Popis položiek</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Zadajte popis pre tieto položky: *</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Opis tovaru</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hodnota tovaru</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Množstvo</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Čistá hmotnosť</source>
        <translation type="unfinished" />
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
        <translation>* &amp;Commodity code:</translation>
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
        <translation>&amp;Switch reporting unit...</translation>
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
        <translation>Item &amp;templates...</translation>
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
        <translation>Change &amp;history</translation>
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
    <message>
        <source>Prepnutie spravodajskej jednotky</source>
        <translation>Switch reporting unit</translation>
    </message>
    <message>
        <source>Spravodajská jednotka:</source>
        <translation>Reporting unit:</translation>
    </message>
</context>
<context>
    <name>Tmessage9950_f</name>
    <message>
        <source>Otázka</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Áno</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Nie</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Tmessage_f</name>
    <message>
        <source>Otázka</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Áno</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Áno &amp;všetkým</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Nie</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ni&amp;e všetkým</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Viac info</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Tmessagez_f</name>
    <message>
        <source>Hodnota tovaru</source>
        <translation type="unfinished" />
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
    <name>Todoslat_f</name>
    <message>
        <source>Výpis o doručení XML správy</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Kompletný výpis o doručení XML správ</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Komunikácia s portálom Intrastatu</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Súbor</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Dátum odoslania</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Dátum spracovania</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Stav</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Poznámka</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Výpis o doručení XML správy:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chyba pri komunikácii s portálom</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Toprava_f</name>
    <message>
        <source>Oprava hlásenia</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Opraviť chybné položky a označiť hlásenie ako neodoslané  (hlásenie je potrebné odoslať štandardným spôsobom)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>napr. ak bolo hlásenie pri spracovaní IS Draveny označené vo výpise o doručení ako chybné</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Vytvoriť opravné hlásenie</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>napr. ak riadne hlásenie bolo úspešne schválené IS Draveny, ale zistili ste v ňom dodatočné chyby,</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>viď metodická príručka ŠÚSR - opravy hlásení</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Pokračovať</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Tpolozka_f</name>
    <message>
        <source>Chyba pri zápise hlásenia</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>hlásenia o vývoze tovaru v rámci EÚ %1/%2/%3</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>hlásenia o dovoze tovaru v rámci EÚ %1/%2/%3</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Nová položka </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Oprava položky </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Kód tovaru *</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Členský štát určenia</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Členský štát zaslania</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Región pôvodu</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Región určenia</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Čistá hmotnosť (kg)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Množstvo v dodatkových MJ</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>merná jednotka</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Druh dopravy *</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Krajina pôvodu *</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>IČD partnera *</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Druh obchodu *</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Dodacie podmienky *</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Opis tovaru</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Faktúra č.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Poznámka</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Z&amp;mazať údaje</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chyba pri oprave hlásenia</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Druh dopravy</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Druh obchodu</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Dodacie podmienky</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Krajina pôvodu</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>IČD partnera</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chyba pri čítaní vzoru položky</source>
        <translation>Error reading the item template</translation>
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
</context>
<context>
    <name>Tprehlad_f</name>
    <message>
        <source>Prehľad hlásení</source>
        <translation>Declarations</translation>
    </message>
    <message>
        <source>Podľa toku tovaru</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>hlásenia o vývoze tovaru v rámci EÚ</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>hlásenia o dovoze tovaru v rámci EÚ</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>všetky</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Podľa spracovania</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>neodoslané</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>odoslané</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Číslo(Por.č./Mesiac/Rok)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Dátum poslednej zmeny</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Dátum odoslania</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Usporiadať podľa:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hľ&amp;adať text:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Tlačiť celé hlásenie</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Zatvoriť</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chyba pri práci s hlásením</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Tsvc_client</name>
    <message>
        <source>Odoslané</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Varovanie</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Chybné</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Prijaté</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Schválené</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Čiastočne chybné</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Čiastočne schválené</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>CHYBA PARSOVANIA - %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>odpoveď nie je text v kódovaní UTF-8</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>CHYBA PARSOVANIA - Riadok: "%1" - "%2"</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>XML Error - Document nenájdený</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>XML Error - Document element nenájdený</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>XML Error - ENVELOPE tag nenájdený</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>XML Error - BODY tag nenájdený</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>XML Error - tag %1 nenájdený</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>CHYBA - %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Certifikát %1 sa nedá načítať</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Časový limit pripojenia uplynul</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Časový limit čítania odpovede uplynul</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Tweblogin_f</name>
    <message>
        <source>Uložiť meno pre aktuálnu sprav. jednotku</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Zapamätať heslo počas spustenia programu</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Web Kolvex-SK prihlásenie</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Prihlasovacie meno pridelené ŠÚSR</source>
        <translation type="unfinished" />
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
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Txml_f</name>
    <message>
        <source>Správa bola uložená do súboru %1</source>
        <translation>The message was saved to the file %1</translation>
    </message>
    <message>
        <source>Január</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Február</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Marec</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Apríl</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Máj</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Jún</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Júl</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>August</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>September</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Október</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>November</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>December</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Generovanie správ</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Generovať všetky</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Generovať za obdobie od</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>do</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Neodoslané</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hlásenie o vývoze tovaru v rámci EÚ</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hlásenie o dovoze tovaru v rámci EÚ</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>* Por.číslo/Mesiac/Rok</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Odoslané</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Generovať</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Uložiť správu</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Odoslať správu</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Odoslať správu (cez web prehliadač)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Opätovne odoslať (cez web prehliadač)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Výpis o doručení XML správy  (cez web prehliadač)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Kompletný výpis o doručení správ</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hlásenia</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Správa</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Opäť generovať</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Uložiť správu ako</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>XML súbory (*.xml)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Všetky súbory (*.*)</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Tzapis_f</name>
    <message>
        <source>Zápis nového hlásenia: %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Prezeranie hlásenia: %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Oprava hlásenia: %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chyba pri čítaní hlásenia</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>O - Hlásenie o vývoze tovaru v rámci EÚ</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>P - Hlásenie o dovoze tovaru v rámci EÚ</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Priradiť por.číslo</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Nulové hlásenie</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Organizačná jednotka:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Typ hlásenia: *</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Rok: *</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Mesiac: *</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Zmeniť por.číslo</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Zmeniť obdobie</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Faktúra</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Nastaviť č. faktúry</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Detaily kumulácie</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Por.číslo:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Číslo opravy:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Celková hodnota tovaru:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Celkové množstvo:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Celková hmotnosť:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Položky:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Kopírovať položku</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Nová položka</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Opraviť položku</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Z&amp;mazať položku</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Zatvoriť</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chyba pri zápise hlásenia</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Kód tovaru</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Členský štát určenia</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Členský štát zaslania</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>IČD partnera</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Región pôvodu</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Región určenia</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Čistá hmotnosť (kg)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Množstvo v dodatkových MJ</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Druh dopravy</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Krajina pôvodu</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Druh obchodu</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Dodacie podmienky</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Opis tovaru</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Faktúra č.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chyba pri oprave hlásenia</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Zmena por.čísla</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Staré poradové číslo:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Nové poradové číslo: *</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Zmena obdobia</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Starý mesiac:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Nový mesiac: *</source>
        <translation type="unfinished" />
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
        <translation>&amp;Old password:</translation>
    </message>
    <message>
        <source>&amp;Nové heslo:</source>
        <translation>&amp;New password:</translation>
    </message>
    <message>
        <source>&amp;Potvrdenie nového hesla:</source>
        <translation>&amp;Confirm new password:</translation>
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
        <translation type="unfinished" />
    </message>
    <message>
        <source>nová verzia číselníkov </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>nová verzia colného sadzobníka </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Zistená </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Zobraziť okno s aktualizáciami ?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Otázka</source>
        <translation type="unfinished" />
    </message>
</context>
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
</context>
<context>
    <name>KolvexApplication</name>
    <message>
        <source>Neznáma chyba</source>
        <translation>Unknown error</translation>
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
</TS>