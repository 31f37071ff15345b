#pragma once

class Tdm;
class Tmain_f;

// Connects the main window's code-list commands ("Po&užívatelia...", "&Spravodajské jednotky...", the rate
// lists, "&Lokálny colný sadzobník...", "&Vzory položiek hlásenia...") to the code-list window, and the unit
// switch to the selection window. The sort memory of the list windows lives as long as the main window.
void ConnectUserCommands(Tmain_f &main, Tdm &dm);
