#pragma once

class Tmain_f;
class Tdm;

// The help menu's "O programe", "História zmien" and "Aktualizácie", and the background update check of
// the start.
void ConnectUpdateCommands(Tmain_f &main, Tdm &dm);
// Starts the background check when the settings ask for it.
void StartBackgroundUpdateCheck(Tmain_f &main, Tdm &dm);
