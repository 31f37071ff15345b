#pragma once

class Tmain_f;
class Tdm;

// "Colný sadzobník" of the main window: the browser in free mode, one at a time.
void ConnectTariffCommands(Tmain_f &main, Tdm &dm);
