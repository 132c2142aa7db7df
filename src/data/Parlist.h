#pragma once
// The parameter list: named text values in insertion order.  The settings
// snapshot collects control names and values into one and formats it into a
// line for the host; the exercise window keeps a tally of letters in one.

#include <list>

#include "text/AnsiString.h"

// One entry: a key and its value, Windows-1250 text, either may be empty.
struct PARAM {
    AnsiString Key;
    AnsiString Value;
};

// Appending is push_back, clearing is clear; keys are not kept unique.
using LPAR = std::list<PARAM>;

// Appends an entry at the end.
void AddParam(LPAR& list, const AnsiString& key, const AnsiString& value);

// The first entry whose key equals `key` byte for byte; list.end() when none.
LPAR::iterator FindParam(LPAR& list, const AnsiString& key);
LPAR::const_iterator FindParam(const LPAR& list, const AnsiString& key);

// Key order: bytes compared as unsigned, a proper prefix first.
bool ParamKeyLess(const PARAM& a, const PARAM& b);
// Pair order: by key, then by value compared the same way.
bool ParamPairLess(const PARAM& a, const PARAM& b);

// Sorts `list` by key (equal keys in no defined order) and sets `text` to
// "key=value; " for every entry, the last one included.  Nothing is escaped.
void FormatParams(LPAR& list, AnsiString& text);

// Moves every entry of `other` into `list`: an entry of `other` goes before
// the first remaining entry of `list` that it orders strictly before (pair
// order); the rest go to the end.  Two sorted lists give a sorted one.
// `other` is empty afterwards.
void MergeParams(LPAR& list, LPAR& other);
