# Writes the route events' "EVT" records of the sample data (../../game/QM3Data/EVT) from the
# table below: python3 make-records.py. Every first choice has a text and needs no item, so
# Enter always answers an event's dialog.
import os
import re

EVT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'game', 'QM3Data', 'EVT')

# Pictures (CBM, make-events.py): a wagon in trouble, the sick, animals, snow and cold, a storm,
# the prairie; fog, locusts, a grave, an empty barrel, a campfire at dusk, tracks into the dusk,
# a prairie fire, a dust storm, a buffalo herd, rocks across the trail, trees across the trail,
# a burning wagon; an ox sunk in quicksand, the oxen lying worn out, the wagon running away
# downhill, an empty basket by a bare bush (no greens), an empty meat rack, the trail running into
# quicksand. Each event shows the one that fits what happened.
WAGON, SICK, STOCK, COLD, STORM, PRAIRIE = 6010, 6011, 6012, 6013, 6014, 6015
FOG, LOCUSTS, GRAVE, EMPTY, CAMP, TRACKS, FIRE, DUST, HERD, ROCKS, TIMBERS, BURNING = range(6016, 6028)
QUICKSAND, WORN_OUT, RUNAWAY, NO_GREENS, NO_MEAT, QUICKSAND_AHEAD = range(6028, 6034)
# Choice texts (entry n - 1 of "STR" 600040, told in the diary as entry n + 176 of 8900; the
# diary holds entries up to 276, so every choice has a text number of 100 or less, and a
# choice whose outcome shows no result box has a diary line that says what came of it; the
# line is written as the choice is made, so a choice that starts what may be refused or fail
# tells the decision).
GO_ON, WAIT_DAY, REPAIR, TRADE, AROUND, CLEAR, CUT = 1, 2, 3, 5, 6, 7, 8
DOCTOR, SICK_WAGON, SLOW, SEARCH, GIVE_UP = 11, 12, 14, 15, 16
PUT_OUT, SAVE, TURN_HERD, HUNT, REST_ANIMALS, GO_WITHOUT, BUTCHER, GRAZE, WATER = 19, 20, 23, 24, 26, 27, 31, 34, 35
BURY, KEEP_CAPTAIN, NEW_CAPTAIN, SHELTER, DIG_SNOW, WAIT_STORM, THROUGH_STORM = 46, 53, 54, 55, 57, 58, 59
GATHER, REST, FIRST_LIGHT, CHASE, MEDICINE, LIGHTEN, PICK_UP = 62, 63, 64, 66, 75, 97, 99
PUSH = 38
# Thirst: digging finds no water (the thirst lasts while the country stays dry).
DIG_WATER = 37
# The runaway wagon caught at the foot of the slope (it loses nothing of the load).
CATCH_WAGON = 25
# Thieves let go (they take nothing of the supplies).
LET_THIEVES_GO = 67
# The journey's end: quit, or start the journey over.
QUIT, START_OVER = 98, 100
# A spare part fitted (text 4, "Use the spare part.", would leave the event unresolved).
SPARE = 72
# An ox lost in quicksand: left, or pulled out if the party can (the result box tells which).
LEAVE_ANIMAL, PULL_OUT = 73, 74
# Hunting when the food has run out (HUNT, "Hunt the stragglers.", is the stampede's).
GO_HUNT = 30
MEDICINE_ITEM = 126


def c(text, morale=0, fail=0, cap=100, delay=0, stage=0, item=0, outcome=0):
    return (item, text, outcome, morale, fail, cap, delay, stage)


def record(title, choices, picture=PRAIRIE, display=0, sound=0, target=0, mode=0, pictures=None):
    return dict(title=title, choices=choices, pictures=pictures or [picture], display=display, sound=sound,
                target=target, mode=mode)


# An illness: doctored, the sick carried in the wagon while the party goes on at half pace (the
# cap of 50), or given the medicine. Thirst is doctored by digging for water.
def illness(title, display=0, doctor=DOCTOR):
    return record(title, [c(doctor, 0, -1, stage=1), c(SICK_WAGON, 1, 0, cap=50, stage=2),
                          c(MEDICINE, 1, 0, stage=3, item=MEDICINE_ITEM)],
                  picture=SICK, display=display, sound=1, target=2)


def weather(title, picture, cap=50, go=THROUGH_STORM, wait=WAIT_STORM):
    return record(title, [c(go, -1, -1, cap=cap), c(wait, 0, 0, cap=0, delay=-2)], picture=picture, sound=1)


records = {
    1: record('Abandoned Wagon', [c(GO_ON), c(PICK_UP, cap=75)], picture=WAGON),
    3: record('Animal Death', [c(GO_ON), c(BUTCHER)], picture=STOCK, sound=1),
    5: record('Animal in Quicksand', [c(LEAVE_ANIMAL), c(PULL_OUT, cap=50)], picture=QUICKSAND, sound=1),
    6: record('Animal Exhausted', [c(GO_ON), c(REST_ANIMALS), c(LIGHTEN)], picture=WORN_OUT),
    7: record('Animal Lamed', [c(GO_ON), c(REST_ANIMALS, delay=12), c(SLOW, cap=50), c(FIRST_LIGHT), c(BUTCHER)], picture=STOCK),
    # A broken part of the wagon: mended by the party, replaced by the spare the party carries
    # (the second choice needs it: item types 189-192 are the wagon wheel, axle, tongue and
    # cover), or traded for with a traveller. The titles name the part the item is.
    12: record('Broken Wheel', [c(REPAIR), c(SPARE, item=189), c(TRADE, cap=0)], picture=WAGON, sound=1),
    13: record('Broken Axle', [c(REPAIR), c(SPARE, item=190), c(TRADE, cap=0)], picture=WAGON, sound=1),
    14: record('Broken Tongue', [c(REPAIR), c(SPARE, item=191), c(TRADE, cap=0)], picture=WAGON, sound=1),
    15: record('Torn Wagon Cover', [c(REPAIR), c(SPARE, item=192), c(TRADE, cap=0)], picture=WAGON, sound=1),
    # The third choice follows the herd: the next hunt is a herd hunt, and it starts at once.
    16: record('Buffalo Stampede', [c(GO_ON), c(SLOW, cap=50), c(HUNT)], picture=HERD, sound=1),
    22: record('Death', [c(BURY), c(REST, delay=24)], picture=GRAVE),
    26: record('Dismissed', [c(GO_ON)], picture=CAMP),
    29: record('Extreme Cold', [c(GO_ON), c(SLOW), c(SHELTER, cap=0, delay=-1)], picture=COLD, sound=1),
    30: record('Extreme Heat', [c(GO_ON), c(SLOW), c(SHELTER, cap=0, delay=-1)], picture=PRAIRIE, sound=1),
    31: record('Fallen Rocks', [c(CLEAR), c(CUT), c(AROUND), c(WAIT_DAY, cap=0)], picture=ROCKS, sound=1),
    32: record('Fallen Timbers', [c(CLEAR), c(CUT), c(AROUND), c(WAIT_DAY, cap=0)], picture=TIMBERS, sound=1),
    33: record('Wagon Fire', [c(PUT_OUT), c(SAVE)], picture=BURNING, sound=1),
    # A trail flooded by heavy rain: pressed on, cleared or waited out.
    34: record('Heavy Rain', [c(GO_ON), c(CLEAR), c(WAIT_DAY, cap=0)], picture=STORM, sound=1),
    39: record('Animal Stolen', [c(GO_ON)], picture=STOCK),
    42: record('Injured Livestock', [c(GO_ON, -1, -1), c(REST_ANIMALS, 0, 0, cap=0), c(SLOW, cap=50)], picture=STOCK),
    48: record('Leader Died', [c(QUIT), c(START_OVER)], picture=GRAVE),
    52: record('Missing Livestock', [c(GIVE_UP), c(SEARCH, cap=50), c(WAIT_DAY, cap=0, delay=-1)], picture=STOCK),
    53: record('Missing Person', [c(GIVE_UP), c(SEARCH, cap=50), c(WAIT_DAY, cap=0, delay=-1)], picture=TRACKS),
    54: record('Morale Low', [c(GO_ON, -1, -1), c(REST, 2, 2, cap=0, delay=24)], picture=CAMP),
    # Gathering (text 62) opens the gathering screen of wild plants.
    57: record('No Food', [c(GO_ON, -2), c(SLOW, -1, cap=75), c(GO_HUNT), c(BUTCHER), c(GATHER)], picture=EMPTY),
    58: record('No Greens', [c(GO_ON), c(SLOW, cap=75), c(GATHER)], picture=NO_GREENS),
    59: record('No Grass', [c(GO_ON, -1, -1), c(GRAZE, 0, 0, cap=50)], picture=STOCK),
    60: record('No Meat', [c(GO_ON, -1), c(SLOW, cap=75), c(GO_HUNT), c(BUTCHER)], picture=NO_MEAT),
    66: record('Prairie Fire', [c(GO_ON), c(SLOW), c(WAIT_DAY, cap=0)], picture=FIRE, sound=1),
    67: record('Quicksand', [c(GO_ON), c(SLOW), c(AROUND)], picture=QUICKSAND_AHEAD, sound=1),
    72: record('Re-elected', [c(KEEP_CAPTAIN), c(NEW_CAPTAIN)], picture=CAMP),
    # A wagon run away down a hill's slope (a way down's outcome): caught, none of its load lost.
    73: record('Runaway Wagon', [c(CATCH_WAGON)], picture=RUNAWAY),
    # A traveller run over by the runaway wagon (which follows it one time in ten).
    74: record('Runover by Wagon', [c(GO_ON)], picture=RUNAWAY),
    # A wagon tipped over (on the trail, at a crossing or a hill): what it lost is told in its result.
    90: record('Wagon Tipped', [c(GO_ON)], picture=WAGON),
    81: record('Snowbound', [c(DIG_SNOW, -1, -1, cap=0)], picture=COLD, sound=1),
    # Thieves take nothing of the supplies: let go, or chased (caught one time in ten).
    86: record('Wagon Theft', [c(LET_THIEVES_GO), c(CHASE)], picture=WAGON),
    88: record('Dry Camp', [c(GO_ON, 0, -1, outcome=1), c(REST, cap=0), c(WATER, cap=50)], picture=PRAIRIE),
    # The overloaded wagon stuck in mud or sand: pushed (refused while the load is too heavy)
    # or lightened.
    94: record('Overloaded', [c(PUSH), c(LIGHTEN)], picture=WAGON),
    95: record('Overloaded', [c(PUSH), c(LIGHTEN)], picture=WAGON),
    99: record('Fired', [c(QUIT), c(START_OVER)], picture=CAMP),
    109: weather('Blizzard', COLD, cap=25),
    110: weather('Dust Storm', DUST),
    111: weather('Hailstorm', STORM),
    # Fog and locusts are no storm: the party presses on or waits for a better day.
    112: weather('Heavy Fog', FOG, cap=75, go=GO_ON, wait=WAIT_DAY),
    113: weather('Locusts', LOCUSTS, cap=100, go=GO_ON, wait=WAIT_DAY),
    114: weather('Severe Thunderstorm', STORM),
    # Plain rain has no dialog: the travel screen plays the rain clip (SMK 11500) itself.
    115: record('Rain', [c(GO_ON, cap=90)], display=2, pictures=[11500]),
}
# The events of the health conditions: the condition's stage by the choice taken; a cold and
# dysentery show one of the travellers (display kind 4).
for t, title in {2: 'Gunshot Accident', 61: 'Alkali Poisoning', 10: 'Bite', 50: 'Snakebite', 8: 'Bad Cold',
                 9: 'Beriberi', 11: 'Broken Bone', 17: 'Burns', 18: 'Cholera', 19: 'Dysentery', 20: 'Fever',
                 21: 'Wound', 25: 'Internal Injuries', 27: 'Malaria', 28: 'Measles', 35: 'Sprain', 36: 'Sprain',
                 37: 'Sprain', 38: 'Sprain', 41: 'Grippe', 43: 'Lock Jaw', 45: 'Mountain Fever', 49: 'Scurvy',
                 51: 'Smallpox', 55: 'Typhoid', 62: 'Concussion', 68: 'Rabies', 75: 'Illness', 76: 'Worse',
                 79: 'Illness', 80: 'Injury', 82: 'Sprain', 83: 'Worse', 87: 'Illness', 89: 'Thirst',
                 92: 'Illness', 93: 'Illness', 97: 'Bad Water', 98: 'Illness'}.items():
    records.setdefault(t, illness(title, display=4 if t in (8, 19) else 0, doctor=DIG_WATER if t == 89 else DOCTOR))


# The titles for the records' heads, the bracketed word standing for the traveller as it is.
TITLES = [re.sub(r'\[([^]]*)\]', r'\1', re.match(r'"(.*)"', line).group(1))
          for line in open(os.path.join(EVT, '..', '..', 'QM3Lang', 'STR', '600050.STR')) if line.startswith('"')]


# The events of a bad plant gathered.
BAD_PLANTS = (63, 64, 65)


def write(t, r):
    words = [0, 0, r['target'], r['display'], r['sound'], 0, r['mode']]
    pictures = (r['pictures'] + [0] * 5)[:5]
    lines = ['// %s%s %s.' % (TITLES[t], ' (A bad plant gathered.)' if t in BAD_PLANTS else '', 'No dialog, a clip on the travel screen' if r['display'] == 2 else
                             'A dialog with a traveller\'s clip' if r['display'] == 4 else 'A dialog with a picture'),
             ', '.join(map(str, words)) + ',', ', '.join(map(str, pictures)) + ',', '0, 0, 0,']
    choices = (r['choices'] + [c(0, cap=0)] * 8)[:8]
    for ch in choices:
        lines.append(', '.join(map(str, list(ch) + [0, 0, 0, 0])) + ',')
    lines.append(', '.join(['0'] * 33))
    open(os.path.join(EVT, '%06d.EVT' % t), 'w').write('\n'.join(lines) + '\n')


for t in range(1, 116):
    write(t, records.get(t, record('Route Event', [c(GO_ON)])))
