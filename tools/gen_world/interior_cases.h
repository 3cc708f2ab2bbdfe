#pragma once

// One door of the content per interior Type, at the largest size the
// content's doors give that Type: its template, size and arrival cell, and
// whether such a door stands on the world map or on a floor above.
struct s_InteriorCase
{
    int type;
    int templateID;
    int sizeX;
    int sizeY;
    int entryX;
    int entryY;
    bool fromWorld;
};

// The interior Types 1 … 19, in Type order.
extern const s_InteriorCase k_InteriorCases[];
extern const int k_InteriorCaseCount;

// The case of a Type, or null.
const s_InteriorCase* InteriorCaseOf(int type);

// The content's door of that template from the world map: a hand-made map's
// own where the world's structures give it one, else the Type's case.
const s_InteriorCase* InteriorCaseOfTemplate(int type, int templateID);

// The arrival moved to where a door of that level leads (a castle's upper
// floors: beside their way up), when the map holds that cell.
void ArrivalOnLevel(const s_InteriorCase& c, int level, int sizeX, int sizeY, int& entryX, int& entryY);

// The content's door of the Type on a floor above, where it is not the
// Type's own case: the final labyrinth below its first floor (150020 behind
// the final desert's stairs, entered near its top; a tower floor entered by
// the stairs of the floor below, in its room). Else the Type's case.
const s_InteriorCase* InteriorCaseBelow(int type);

// The arrival of the Type's door when it is made sizeX x sizeY: the Types
// that grow their rooms from the entry keep its distance to the nearer of
// the top and the bottom and its share of the width; the fixed layouts keep their own cell. Either is
// brought onto the map.
void ArrivalAt(const s_InteriorCase& c, int sizeX, int sizeY, int& entryX, int& entryY);
