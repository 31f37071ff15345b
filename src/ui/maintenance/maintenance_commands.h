#pragma once

class Tmain_f;
class Tdm;

// Backup, restore, maintenance, settings and the theme window on the "&Služby" menu.
void ConnectMaintenanceCommands(Tmain_f &main, Tdm &dm);
