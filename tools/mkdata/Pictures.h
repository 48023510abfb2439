#pragma once
// The pictures the program names itself (besides the tiles): cursor, table, buttons and digits,
// score panel, title, story, ending and notice backgrounds, and the debug digit strip.

class Output;

void MakeCursor(Output& out);
void MakeButtons(Output& out);     // MST\\G_OBJ.mst
void MakeScorePanel(Output& out);  // MST\\G_OBJ2.mst
void MakeTable(Output& out);       // MST\\G_BACK.mst
void MakeTitleBack(Output& out);   // MST\\T_BACK.mst
void MakeSceneBacks(Output& out);  // C_BACK, C_02, C_M02, N_SCREEN
void MakeDebugFont(Output& out);   // DEBUG.TGA beside the contact sheet
