// A person as the book draws one: a head and shoulders lit by a lantern low on the left, a
// silhouette in the key block with a rim of light, the face lit in cut lines, and the mood
// in the pose and a few features. Used for the companions' faces and every portrait.
#pragma once

#include <vector>

#include "woodcut.h"

namespace shellart {

enum class Hair { Cropped, Braids, TiedBack, Cap, Wimple, Grey, Bald };
enum class Eyes { Open, Wide, Narrow, Closed, Down };
enum class Brows { Level, Angry, Worried, Raised, OneUp };
enum class Mouth { Flat, Set, Smile, Grin, Open, Laugh, Down };

// A raised hand: the palm at (x, y), the arm from the bottom edge at fromX through the elbow.
struct Hand {
    double x, y, fromX, elbowY, elbowX;
    bool flat;  // palm flat and pushed out, fingers together
};

struct Person {
    double x = 36, y = 38;          // the head's centre
    double headW = 24, headH = 30;  // the head's size
    double tilt = 0;                // radians, positive turns the head clockwise
    double shoulders = 44;          // across the shoulders
    double slump = 0;               // shoulders lower (positive) or raised
    double jaw = 0;                 // a longer, firmer jaw
    double lookDown = 0;            // eyes and mouth lower on the face
    Hair hair = Hair::Cropped;
    Eyes eyes = Eyes::Open;
    Brows brows = Brows::Level;
    Mouth mouth = Mouth::Flat;
    Ink scarf = Black;  // a scarf at the throat in this ink (Black: none)
    Ink veil = Mist;    // the wimple's cloth
    Ink band = Bone;    // the band under the wimple across the brow (a shawl: the veil's ink)
    Ink beardInk = Black;
    Ink coat = Black;   // what the shoulders wear
    Ink hairInk = Black;
    bool beard = false, stubble = false, tear = false, bruise = false;
    bool pale = false;       // white-faced with fear
    bool drowned = false;    // drawn in the lights' green-gold
    bool blueLight = false;  // lit by a strong Ember rather than lamplight
    std::vector<Hand> hands;
    uint64_t seed = 1;
};

void DrawPerson(Inking& art, const Person& person);

// The character sheets: each person's constant features, head centred at (37, 38) for a
// 72 x 88 face; Scaled moves and sizes one for a bigger picture.
Person CastKit();
Person CastMoth();
Person CastTamsin();
Person CastAnsel();
Person CastPell();
Person CastReeve();
Person CastHobb();
Person CastAgathe();
Person CastWynn();
Person CastSedge();
Person CastRinger();
Person CastNab();
Person CastGoody();
Person CastAnsgar();
Person Scaled(Person p, double x, double y, double scale);
// The faces' ground: dark, warmed (or, with blue, lit blue-white) from the lantern below left.
void FaceGround(Inking& art, bool blue);

}  // namespace shellart
