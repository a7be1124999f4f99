// The character sheets in code: every person's constant features (head, hair, coat, the lit
// details), so that each is the same person from picture to picture. docs/book/pictures.md
// describes the same sheets in words.
#include "people.h"

namespace shellart {

namespace {

Person Base(double headW, double headH, double shoulders, Hair hair, uint64_t seed) {
    Person p;
    p.x = 37, p.y = 38, p.headW = headW, p.headH = headH, p.shoulders = shoulders;
    p.hair = hair;
    p.seed = seed;
    return p;
}

}  // namespace

Person CastKit() { return Base(28, 34, 50, Hair::Cropped, 1728); }

Person CastMoth() { return Base(26, 32, 44, Hair::Braids, 1736); }

Person CastTamsin() {
    Person p = Base(27, 35, 50, Hair::TiedBack, 1751);
    p.x = 36, p.jaw = 0.08;
    p.scarf = Rose;  // the runner's faded red scarf
    return p;
}

Person CastAnsel() {
    Person p = Base(27, 35, 46, Hair::Cap, 1791);
    p.stubble = true, p.jaw = 0.06, p.slump = 2;
    p.hairInk = Peat;  // the knitted cap
    p.coat = Peat;     // the oilskin
    return p;
}

Person CastPell() {
    Person p = Base(32, 34, 60, Hair::Grey, 1847);
    p.jaw = 0.1;  // well fed
    p.hairInk = PeatLight;
    p.coat = Alder;  // the good grey wool coat
    return p;
}

Person CastReeve() {
    Person p = Base(25, 37, 46, Hair::Grey, 1822);
    p.jaw = 0.12, p.slump = 3, p.tilt = 0.06;  // tall, stooped
    p.hairInk = Alder;
    return p;
}

Person CastHobb() {
    Person p = Base(34, 36, 70, Hair::Grey, 1800);
    p.jaw = 0.14;
    p.hairInk = Peat;  // close-cropped, receding
    p.coat = Coat;  // the Reeve's men's dull blue
    return p;
}

Person CastAgathe() {
    Person p = Base(30, 32, 52, Hair::Wimple, 1841);
    p.veil = Mist;
    p.coat = Alder;  // the grey habit
    p.mouth = Mouth::Smile;
    return p;
}

Person CastWynn() {
    Person p = Base(24, 31, 42, Hair::Wimple, 1819);
    p.veil = Pewter;  // a novice's lighter veil
    p.coat = Alder;
    p.tilt = 0.08, p.lookDown = 0.8;
    p.brows = Brows::Worried;
    return p;
}

Person CastSedge() {
    Person p = Base(22, 27, 40, Hair::Wimple, 1815);
    p.veil = AlderDark;  // the heron-feather shawl
    p.band = AlderDark;
    p.coat = AlderDark;
    p.slump = 4, p.tilt = -0.08;
    p.eyes = Eyes::Wide;  // eyes like black beads
    return p;
}

Person CastRinger() {
    Person p = Base(27, 33, 52, Hair::Bald, 1836);
    p.beard = true, p.drowned = true;
    p.eyes = Eyes::Down;
    return p;
}

Person CastNab() {
    Person p = Base(26, 33, 46, Hair::Cap, 1807);
    p.stubble = true, p.hairInk = AlderDark;
    p.coat = Peat;
    return p;
}

Person CastGoody() {
    Person p = Base(27, 32, 48, Hair::Wimple, 1803);
    p.veil = OchreDark;  // a shawl over her head
    p.band = OchreDark;
    p.coat = PeatLight;
    return p;
}

Person CastAnsgar() {
    Person p = Base(25, 34, 48, Hair::Wimple, 1818);
    p.veil = OchreDark;  // the hood of his reed coat
    p.band = OchreDark;
    p.beardInk = Alder;
    p.coat = Ochre;      // woven reeds
    p.beard = true;
    return p;
}

Person Scaled(Person p, double x, double y, double scale) {
    p.x = x, p.y = y;
    p.headW *= scale, p.headH *= scale, p.shoulders *= scale, p.slump *= scale;
    for (Hand& h : p.hands) h = {x + (h.x - 37) * scale, y + (h.y - 38) * scale, x + (h.fromX - 37) * scale, y + (h.elbowY - 38) * scale,
                                 x + (h.elbowX - 37) * scale, h.flat};
    return p;
}

}  // namespace shellart
