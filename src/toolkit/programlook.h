#pragma once

// The program looks the same on every desktop, whatever its theme (a dark one, say): it takes neither the
// desktop's colours, fonts and icons nor its style and button order.

// Called before the application object is made: the desktop's settings are not taken.
void prepareProgramLook();

// Called once the application exists, before any window is made: Qt's Fusion style with the buttons of a
// box in one order everywhere, the look's palette and its font.
void applyProgramLook();
