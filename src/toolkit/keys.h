#pragma once

#include <QStringView>

class QKeyEvent;

// Enter on either keyboard.
bool isEnterKey(const QKeyEvent *event);

// The key filter of the digit-only fields: whether a key press may reach the field. Backspace, Delete,
// the Left and Right arrows and keys typing "0"-"9" (or one of `extra`) pass; Tab and Shift+Tab are
// left to the window.
bool digitKeyPasses(const QKeyEvent *event, QStringView extra = {});
