<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en_US" sourcelanguage="sk_SK">
  <context>
    <name>Tabout_f</name>
    <message>
      <source>O programe</source>
      <translation>About</translation>
    </message>
    <message>
      <source>Verzia programu: %1</source>
      <translation>Program version: %1</translation>
    </message>
    <message>
      <source>Verzia číselníkov: %1</source>
      <translation>Code-list version: %1</translation>
    </message>
    <message>
      <source>Verzia colného sadzobníka: %1</source>
      <translation>Customs tariff version: %1</translation>
    </message>
    <message>
      <source>&amp;Zatvoriť</source>
      <translation>&amp;Close</translation>
    </message>
  </context>
  <context>
    <name>Taktual2_f</name>
    <message>
      <source>Chyba pri pripájaní</source>
      <translation>Error while connecting</translation>
    </message>
    <message>
      <source>Aktualizácie</source>
      <translation>Updates</translation>
    </message>
    <message>
      <source>Stiahnuť</source>
      <translation>Download</translation>
    </message>
    <message>
      <source>Aktualizovať</source>
      <translation>Update</translation>
    </message>
    <message>
      <source>Zistiť nové verzie</source>
      <translation>Check for new versions</translation>
    </message>
    <message>
      <source>Stop</source>
      <translation>Stop</translation>
    </message>
    <message>
      <source>Aktuálna</source>
      <translation>Current</translation>
    </message>
    <message>
      <source>Najnovšia</source>
      <translation>Newest</translation>
    </message>
    <message>
      <source>Verzia programu</source>
      <translation>Program version</translation>
    </message>
    <message>
      <source>Verzia číselníkov</source>
      <translation>Code-list version</translation>
    </message>
    <message>
      <source>Verzia colného sadzobníka</source>
      <translation>Customs tariff version</translation>
    </message>
    <message>
      <source>Prebieha zisťovanie nových verzií, čakajte...</source>
      <translation>Checking for new versions, please wait...</translation>
    </message>
    <message>
      <source>Chyba pri zisťovaní nových verzií: </source>
      <translation>Error while checking for new versions: </translation>
    </message>
    <message>
      <source>Prebieha sťahovanie súboru, čakajte...</source>
      <translation>Downloading the file, please wait...</translation>
    </message>
    <message>
      <source>Sťahovanie súboru prerušené</source>
      <translation>File download interrupted</translation>
    </message>
    <message>
      <source>Chyba pri sťahovaní súboru: %1</source>
      <translation>Error while downloading the file: %1</translation>
    </message>
    <message>
      <source>Pozor, aplikácia bude teraz ukončená a spustená znovu</source>
      <translation>Attention, the application will now end and start again</translation>
    </message>
  </context>
  <context>
    <name>Thistoria_f</name>
    <message>
      <source>História zmien programu</source>
      <translation>Program change history</translation>
    </message>
  </context>
  <context>
    <name>Updates</name>
    <message>
      <source>Aktualizácie sa nedajú overiť: v kolvexana.ini chýba verejný kľúč (sekcia UPDATES, kľúč PUBLICKEY). Nič sa neinštaluje.</source>
      <translation>Updates cannot be verified: kolvexana.ini has no public key (section UPDATES, key PUBLICKEY). Nothing is installed.</translation>
    </message>
    <message>
      <source>Verejný kľúč v kolvexana.ini (sekcia UPDATES, kľúč PUBLICKEY) je chybný</source>
      <translation>The public key in kolvexana.ini (section UPDATES, key PUBLICKEY) is not valid</translation>
    </message>
    <message>
      <source>Súbor %1 nemá platný podpis vydavateľa; nepoužije sa</source>
      <translation>File %1 has no valid signature of the publisher; it is not used</translation>
    </message>
    <message>
      <source>Priečinok %1 sa nedá vytvoriť</source>
      <translation>Folder %1 cannot be created</translation>
    </message>
    <message>
      <source>Súbor s verziami obsahuje neočakávané znaky</source>
      <translation>The version file contains unexpected characters</translation>
    </message>
    <message>
      <source>Súbor %1 sa nedá uložiť</source>
      <translation>File %1 cannot be saved</translation>
    </message>
    <message>
      <source>Adresa aktualizácií nie je nastavená (kolvexana.ini, sekcia UPDATES, kľúč URL, alebo sekcia PORTAL, kľúč HOST)</source>
      <translation>The address of updates is not set (kolvexana.ini, section UPDATES, key URL, or section PORTAL, key HOST)</translation>
    </message>
    <message>
      <source>Chyba pri zisťovaní nových verzií: </source>
      <translation>Error while checking for new versions: </translation>
    </message>
    <message>
      <source>Chyba pri sťahovaní súboru: %1</source>
      <translation>Error while downloading the file: %1</translation>
    </message>
    <message>
      <source>Archív %1 je poškodený alebo neúplný</source>
      <translation>Archive %1 is damaged or incomplete</translation>
    </message>
    <message>
      <source>Archív %1 sa nedá otvoriť: %2</source>
      <translation>Archive %1 cannot be opened: %2</translation>
    </message>
    <message>
      <source>Archív %1 je zašifrovaný alebo rozdelený na časti</source>
      <translation>Archive %1 is encrypted or split into volumes</translation>
    </message>
    <message>
      <source>Archív %1 obsahuje nedovolenú cestu %2</source>
      <translation>Archive %1 contains the forbidden path %2</translation>
    </message>
    <message>
      <source>Položka %1 archívu %2 je zašifrovaná alebo rozdelená</source>
      <translation>Member %1 of archive %2 is encrypted or split</translation>
    </message>
    <message>
      <source>Položka %1 archívu %2 nie je obyčajný súbor</source>
      <translation>Member %1 of archive %2 is not a plain file</translation>
    </message>
    <message>
      <source>Položka %1 do archívu %2 nepatrí</source>
      <translation>Member %1 does not belong in archive %2</translation>
    </message>
    <message>
      <source>Položka %1 je v archíve %2 viackrát</source>
      <translation>Member %1 occurs more than once in archive %2</translation>
    </message>
    <message>
      <source>Položka %1 archívu %2 je príliš veľká</source>
      <translation>Member %1 of archive %2 is too large</translation>
    </message>
    <message>
      <source>Priečinok %1 nie je nový a prázdny</source>
      <translation>Folder %1 is not new and empty</translation>
    </message>
    <message>
      <source>Program arj nie je nainštalovaný</source>
      <translation>The arj program is not installed</translation>
    </message>
    <message>
      <source>Chyba pri dekomprimácii súboru</source>
      <translation>Error while decompressing the file</translation>
    </message>
    <message>
      <source>Položka %1 archívu %2 sa nerozbalila tak, ako ju archív opisuje</source>
      <translation>Member %1 of archive %2 did not unpack as the archive describes it</translation>
    </message>
    <message>
      <source>Archív %1 obsahuje nečakanú položku %2</source>
      <translation>Archive %1 contains the unexpected member %2</translation>
    </message>
    <message>
      <source>Neexistuje súbor na aktualizáciu</source>
      <translation>There is no file to update from</translation>
    </message>
    <message>
      <source>Číselníky boli úspešne aktualizované</source>
      <translation>The code lists were updated successfully</translation>
    </message>
    <message>
      <source>Colný sadzobník bol úspešne aktualizovaný</source>
      <translation>The customs tariff was updated successfully</translation>
    </message>
    <message>
      <source>Program je nainštalovaný z balíka systému: novú verziu programu nainštalujte správcom balíkov (napríklad sudo apt upgrade kolvex). Nič sa nezmenilo.</source>
      <translation>The program is installed from a system package: install the new version with the package manager (for example sudo apt upgrade kolvex). Nothing was changed.</translation>
    </message>
    <message>
      <source>Chýba podpis súboru %1; súbor sa nepoužije</source>
      <translation>The signature of file %1 is missing; the file is not used</translation>
    </message>
    <message>
      <source>Archív %1 obsahuje databázu %2 vo formáte, ktorý tento program nepoužíva (očakáva sa %3)</source>
      <translation>Archive %1 contains database %2 in a format this program does not use (%3 expected)</translation>
    </message>
    <message>
      <source>Súbor %1 z archívu nie je databáza</source>
      <translation>File %1 from the archive is not a database</translation>
    </message>
    <message>
      <source>Súbor %1 z archívu sa nedá otvoriť: %2</source>
      <translation>File %1 from the archive cannot be opened: %2</translation>
    </message>
    <message>
      <source>Súbor %1 z archívu je poškodený: %2</source>
      <translation>File %1 from the archive is damaged: %2</translation>
    </message>
    <message>
      <source>Databáza %1 z archívu neudáva svoju verziu</source>
      <translation>Database %1 from the archive does not state its version</translation>
    </message>
    <message>
      <source>Databáza %1 z archívu má verziu %2, ponúkaná bola %3</source>
      <translation>Database %1 from the archive has version %2, version %3 was offered</translation>
    </message>
    <message>
      <source>Chyba pri kopírovaní súboru</source>
      <translation>Error while copying the file</translation>
    </message>
  </context>
</TS>