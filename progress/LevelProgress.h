#pragma once
// What the store needs from a document: the key of its level and its recorded line, and the
// way back from a stored line or solution to the document's line.

#include <string>

class CQuovixDoc;
struct CStoredSolution;
struct CUnfinishedLine;

// The level's start position as the program reads and validates it, one text line a row of
// the bounding box, with floor the man cannot reach drawn as wall: the same level read from
// two files, or laid out differently outside its walls, has one key. Empty for a level that
// cannot be played.
std::string LevelKeyOf(const CQuovixDoc& doc);
// The key of a level given as the text the level reader takes (a level of a collection).
std::string LevelKeyOfText(const std::string& text);

// The recorded line's letters, and whether it is finished: the position at the cursor has
// every box on a goal.
std::string LineLurdOf(const CQuovixDoc& doc);
bool IsLineSolved(const CQuovixDoc& doc);

// Makes the line the recorded line from the start position and steps to its cursor; false,
// changing nothing, when it does not replay on the level.
bool ResumeLine(CQuovixDoc& doc, const CUnfinishedLine& line);
// Plays a solution (LURD, whole or run-length) from the level's start position; when it
// solves the level, fills the solution's letters (one a move), moves and pushes and returns
// true.
bool ReplaySolution(const CQuovixDoc& doc, const std::string& lurd, CStoredSolution& solution);
// Makes a solution the recorded line from the start position, ready to be played.
bool LoadSolution(CQuovixDoc& doc, const std::string& lurd);
