#pragma once
// The pictures the program names itself (besides the tiles): cursor, table, buttons and digits,
// score panel, title, story, ending and notice backgrounds, and the debug digit strip.

#include <memory>

class Canvas;
class Output;

// The pictures the contact sheet draws the animations over.
struct Backdrops {
    std::shared_ptr<Canvas> table, title, story, epilogue;
};

void MakeCursor(Output& out);
void MakeButtons(Output& out);                       // MST\\G_OBJ.mst
void MakeScorePanel(Output& out);                    // MST\\G_OBJ2.mst
std::shared_ptr<Canvas> MakeTable(Output& out);      // MST\\G_BACK.mst
std::shared_ptr<Canvas> MakeTitleBack(Output& out);  // MST\\T_BACK.mst
// C_BACK, C_02, C_M02, N_SCREEN; fills the story and epilogue backdrops.
void MakeSceneBacks(Output& out, Backdrops& backdrops);
void MakeDebugFont(Output& out);  // DEBUG.TGA beside the contact sheet
