#pragma once
// A text listing of a control tree, for layout tests (as golden files where
// a layout is fixed) and for scripted runs that record what a window shows.
//
// One line per control, the root first, each child two spaces further in
// than its parent, children in the order they were created (not their
// z-order):
//
//   <name> <class> <left>,<top> <width>x<height> "<caption>" visible|hidden
//
// An unnamed control shows "<unnamed>" (no component name can hold "<").
// The caption is escaped so that a line stays one line: \" and \\ for quote
// and backslash, \n, \r, \t, and \xHH for the other bytes below 32.  Every
// line ends with "\n".  The text stays Windows-1250; a caller writing a
// UTF-8 file converts it.  The listing depends on nothing but the controls'
// properties, so the same tree always gives the same text.

#include "text/AnsiString.h"

class TWinControl;

AnsiString DumpControlTree(const TWinControl& root);
