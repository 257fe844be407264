/*
 * Holds the fixed choice lists of the building description as constant arrays of items, and hands
 * them out as views or as material groups. A parent list leads to its dependents in one of two
 * ways: a material type points to a pair of groups, one per direction, while occupancy classes and
 * roof and floor materials carry the dependent list themselves. A caller takes a list, finds the
 * chosen item by index, follows it to the dependent list and asks codeOf for the text to write.
 * Nothing here changes at run time, so the views and item pointers returned stay valid for the
 * whole program, and no call has to come before another.
 */
#include "model/vocabulary.h"

#include <algorithm>

namespace ardix::vocabulary {
namespace {

// Stands in the third position of an item, which is omitRule, or as the last argument of
// withDependent and material. In the lists below it is set on the first item or on none, so an
// unknown item further down a list keeps its code even while unknown codes are omitted.
constexpr bool O = true; // the code follows the omit rule

// A lateral load-resisting system that has a ductility.
constexpr Item withDuctility(std::string_view label, std::string_view code)
{
    // The members not named here keep their defaults, so omitRule stays false and codeOf returns
    // these codes whatever omitUnknown says.
    return {.label = label, .code = code, .hasDuctility = true};
}

// An item of a parent list and what its dependent list offers while it is chosen.
constexpr Item withDependent(std::string_view label, std::string_view code, Vocabulary dependent, bool omit = false)
{
    // An empty Vocabulary passed here still fills the optional, which tells "stated to offer
    // nothing" apart from "nothing stated". The checks by statesEveryDependent rest on that
    // difference, while dependentOf gives an empty list for both.
    return {.label = label, .code = code, .omitRule = omit, .dependent = dependent};
}

// Every item of a parent list says what its dependent list offers, so that an
// item added without it does not build.
template <std::size_t N>
constexpr bool statesEveryDependent(const Item (&items)[N])
{
    // Asks whether the optional is filled, not whether its list has items, so an item built with
    // {} as its dependent passes and one written as a plain label and code fails. Taking the array
    // by reference lets N be deduced at the static_assert calls.
    return std::ranges::all_of(items, [](const Item& item) { return item.dependent.has_value(); });
}

// Structural system ---------------------------------------------------------

constexpr Item kConcreteTechnology[] = {
    {"Unknown concrete technology", "+CT99", O},
    {"Cast-in-place concrete", "+CIP"},
    {"Precast concrete", "+PC"},
    {"Cast-in-place prestressed concrete", "+CIPPS"},
    {"Precast prestressed concrete", "+PCPS"},
};
// A view of the start of the array above, not a copy: it holds +CT99, +CIP and +PC. Inserting or
// reordering items among the first three therefore also changes what unreinforced concrete offers,
// so new technologies belong after them unless that is wanted.
constexpr Vocabulary kShortConcreteTechnology = Vocabulary(kConcreteTechnology).first(3);

// The two steel lists differ only in the label of their first item. Codes and order are the same,
// so an index gives the same code in either direction; keep both lists in step when one changes.
constexpr Item kSteelTechnologyX[] = {
    {"Steel connections, unknown ", "+S99", O},
    {"Cold-formed steel members", "+SL"},
    {"Hot-rolled steel members", "+SR"},
    {"Steel, other ", "+SO"},
};
constexpr Item kSteelTechnologyY[] = {
    {"Steel, unknown ", "+S99", O},
    {"Cold-formed steel members", "+SL"},
    {"Hot-rolled steel members", "+SR"},
    {"Steel, other ", "+SO"},
};

// With unknown codes omitted, codeOf gives nothing for index 0 here; with them kept it gives
// +ME99. Index 1 gives +MEIR in both cases.
constexpr Item kMetalTechnology[] = {
    {"Metal, unknown ", "+ME99", O},
    {"Iron", "+MEIR"},
    {"Metal, other ", "+MEO"},
};

// Four items have an unknown label, but only +MUN99 follows the omit rule. +ST99, +CL99 and +CB99
// still state stone, fired clay or concrete blocks, so their codes are written even while unknown
// codes are omitted.
constexpr Item kMasonryTechnology[] = {
    {"Masonry unit, unknown", "+MUN99", O},
    {"Adobe blocks", "+ADO"},
    {"Stone, unknown technology", "+ST99"},
    {"Rubble (field stone) or semi-dressed stone", "+STRUB"},
    {"Dressed stone", "+STDRE"},
    {"Fired clay unit, unknown type", "+CL99"},
    {"Fired clay solid bricks", "+CLBRS"},
    {"Fired clay hollow bricks", "+CLBRH"},
    {"Fired clay hollow blocks or tiles", "+CLBLH"},
    {"Concrete blocks, unknown type", "+CB99"},
    {"Concrete blocks, solid", "+CBS"},
    {"Concrete blocks, hollow", "+CBH"},
    {"Masonry unit, other", "+MO"},
};

constexpr Item kEarthTechnology[] = {
    {"Unknown earth technology", "+ET99", O},
    {"Rammed earth", "+ETR"},
    {"Cob or wet construction", "+ETC"},
    {"Earth technology, other", "+ETO"},
};

constexpr Item kWoodTechnology[] = {
    {"Wood, unknown", "+W99", O}, {"Heavy wood", "+WHE"}, {"Light wood members", "+WLI"}, {"Solid wood", "+WS"},
    {"Wattle and daub", "+WWD"},  {"Bamboo", "+WBB"},     {"Wood, other", "+WO"},
};

// Used by the reinforced masonry groups alone, as their additional list; the other groups leave
// that list empty.
constexpr Item kReinforcement[] = {
    {"Unknown reinforcement", "+MR99", O},
    {"Steel-reinforced", "+RS"},
    {"Wood-reinforced", "+RW"},
    {"Bamboo-, cane- or rope-reinforced", "+RB"},
    {"Reinforced composite mesh", "+RCM"},
    {"Reinforced concrete bands", "+RCB"},
};

// Fills the properties list of the steel groups, the same member that holds mortar and stone types
// for masonry. What an index in that member means thus depends on the chosen material type.
constexpr Item kSteelConnections[] = {
    {"Unknown connection", "+SC99", O},
    {"Welded connections", "+WEL"},
    {"Riveted connections", "+RIV"},
    {"Bolted connections", "+BOL"},
};

// Mortar and stone types share one list and so one index. Index 0, +MO99, follows the omit rule,
// but index 6, +SP99, does not and is written even while unknown codes are omitted.
constexpr Item kMortarAndStone[] = {
    {"Mortar type, unknown", "+MO99", O},
    {"No mortar", "+MON"},
    {"Mud mortar", "+MOM"},
    {"Lime mortar", "+MOL"},
    {"Cement mortar", "+MOC"},
    {"Cement:lime mortar", "+MOCL"},
    {"Stone, unknown type", "+SP99"},
    {"Limestone", "+SPLI"},
    {"Sandstone", "+SPSA"},
    {"Tuff", "+SPTU"},
    {"Slate", "+SPSL"},
    {"Granite", "+SPGR"},
    {"Basalt", "+SPBA"},
    {"Stone, other type", "+SPO"},
};

// The longest of the three system lists. The first two items are plain because an unknown or
// absent system has no ductility to describe; the remaining ten set hasDuctility.
constexpr Item kLongSystem[] = {
    {"Unknown lateral load-resisting system", "L99", O},
    {"No lateral load-resisting system", "LN"},
    withDuctility("Moment frame", "LFM"),
    withDuctility("Infilled frame", "LFINF"),
    withDuctility("Braced frame", "LFBR"),
    withDuctility("Post and beam", "LPB"),
    withDuctility("Wall", "LWAL"),
    withDuctility("Dual frame-wall system", "LDUAL"),
    withDuctility("Flat slab/plate or waffle slab", "LFLS"),
    withDuctility("Infilled flat slab/plate or infilled waffle slab", "LFLSINF"),
    withDuctility("Hybrid lateral load-resisting system", "LH"),
    withDuctility("Other lateral load-resisting system", "LO"),
};

// A shorter choice from the long list, so positions do not carry over: the wall LWAL is index 6 in
// the long list, 4 here and 2 in the earth list. After a change of material type, match a kept
// choice by its code, not by its index.
constexpr Item kMasonryWoodSystem[] = {
    {"Unknown lateral load-resisting system", "L99", O},
    {"No lateral load-resisting system", "LN"},
    withDuctility("Moment frame", "LFM"),
    withDuctility("Post and beam", "LPB"),
    withDuctility("Wall", "LWAL"),
    withDuctility("Hybrid lateral load-resisting system", "LH"),
    withDuctility("Other lateral load-resisting system", "LO"),
};

constexpr Item kEarthSystem[] = {
    {"Unknown lateral load-resisting system", "L99", O},
    {"No lateral load-resisting system", "LN"},
    withDuctility("Wall", "LWAL"),
    withDuctility("Hybrid lateral load-resisting system", "LH"),
    withDuctility("Other lateral load-resisting system", "LO"),
};

// Offered for the first direction, with the list for the other direction below. Both hold the same
// four codes in the same order, and only the last label differs.
constexpr Item kDuctilityX[] = {
    {"Ductility unknown", "+D99", O},
    {"Ductile", "+DUC"},
    {"Non-ductile", "+DNO"},
    {"Equipped with energy dissipation devices", "+DBD"},
};
constexpr Item kDuctilityY[] = {
    {"Ductility unknown", "+D99", O},
    {"Ductile", "+DUC"},
    {"Non-ductile", "+DNO"},
    {"Equipped with base isolation", "+DBD"},
};

// Material groups: unknown, concrete (unreinforced offers the first three
// technologies only), steel, metal, masonry (reinforced adds the
// reinforcement list), earth, wood, and other, which is grouped with unknown.
constexpr MaterialGroup kUnknownGroup{{}, {}, {}, kLongSystem, true};
// The initialisers of a group go by position: technology, properties, additional, system, then the
// flag that disables the material lists. The empty braces are needed as place holders, since
// without them the system list would land in the properties member.
constexpr MaterialGroup kConcreteGroup{kConcreteTechnology, {}, {}, kLongSystem};
// Pairs the masonry technologies with the mortar and stone list, and takes the shorter system list
// that wood also uses.
constexpr MaterialGroup kMasonryGroup{kMasonryTechnology, kMortarAndStone, {}, kMasonryWoodSystem};

// Serves the unknown and the other material, and also the case without a choice in materialGroup.
// Its group sets disablesMaterialLists but still offers the long system list, so a lateral system
// can be stated without a known material.
constexpr MaterialGroups kUnknown{kUnknownGroup, kUnknownGroup};
constexpr MaterialGroups kConcrete{kConcreteGroup, kConcreteGroup};
// Differs from kConcrete only in the technology list, which stops after precast concrete.
constexpr MaterialGroups kShortConcrete{{kShortConcreteTechnology, {}, {}, kLongSystem},
                                        {kShortConcreteTechnology, {}, {}, kLongSystem}};
// The only pair here whose two directions differ, and then only in the technology list;
// connections and systems are shared.
constexpr MaterialGroups kSteel{{kSteelTechnologyX, kSteelConnections, {}, kLongSystem},
                                {kSteelTechnologyY, kSteelConnections, {}, kLongSystem}};
constexpr MaterialGroups kMetal{{kMetalTechnology, {}, {}, kLongSystem}, {kMetalTechnology, {}, {}, kLongSystem}};
constexpr MaterialGroups kMasonry{kMasonryGroup, kMasonryGroup};
// Same as kMasonryGroup with the reinforcement list added as the third member, so a change to the
// masonry lists reaches both, but a change to the group itself must be repeated here.
constexpr MaterialGroups kReinforcedMasonry{{kMasonryTechnology, kMortarAndStone, kReinforcement, kMasonryWoodSystem},
                                            {kMasonryTechnology, kMortarAndStone, kReinforcement, kMasonryWoodSystem}};
// Earth has its own system list of five items, without frames.
constexpr MaterialGroups kEarth{{kEarthTechnology, {}, {}, kEarthSystem}, {kEarthTechnology, {}, {}, kEarthSystem}};
constexpr MaterialGroups kWood{{kWoodTechnology, {}, {}, kMasonryWoodSystem},
                               {kWoodTechnology, {}, {}, kMasonryWoodSystem}};

// Builds a material type and keeps the address of its groups, not a copy. The argument must
// therefore be a named constant of this file that lives as long as the item; a temporary would be
// gone after the call, and its address could not stand in a constexpr array.
constexpr Item material(std::string_view label, std::string_view code, const MaterialGroups& groups, bool omit = false)
{
    return {.label = label, .code = code, .omitRule = omit, .groups = &groups};
}

// Several types share one pair of groups: unknown, reinforced and composite concrete all use
// kConcrete, and unknown, unreinforced and confined masonry all use kMasonry. Editing a shared
// pair changes the choices of every type that names it; a type that needs its own lists needs its
// own pair.
constexpr Item kMaterialType[] = {
    material("Unknown Material", "MAT99", kUnknown, O),
    material("Concrete, unknown reinforcement", "C99", kConcrete),
    material("Concrete, unreinforced", "CU", kShortConcrete),
    material("Concrete, reinforced", "CR", kConcrete),
    material("Concrete, composite with steel section", "SRC", kConcrete),
    material("Steel", "S", kSteel),
    material("Metal (except steel)", "ME", kMetal),
    material("Masonry, unknown reinforcement", "M99", kMasonry),
    material("Masonry, unreinforced", "MUR", kMasonry),
    material("Masonry, confined", "MCF", kMasonry),
    material("Masonry, reinforced", "MR", kReinforcedMasonry),
    material("Earth, unknown reinforcement", "E99", kEarth),
    material("Earth, unreinforced", "EU", kEarth),
    material("Earth, reinforced", "ER", kEarth),
    material("Wood", "W", kWood),
    material("Other material", "MATO", kUnknown),
};
// materialGroup follows the groups pointer of a chosen item without a null check, so an item added
// here without groups has to stop the build.
static_assert(std::ranges::all_of(kMaterialType, [](const Item& item) { return item.groups != nullptr; }),
              "every material type names its material groups");

// Building information ------------------------------------------------------

constexpr Item kDate[] = {
    {"Year unknown", "Y99", O},
    {"Exact date of construction or retrofit", "YEX:", false, Values::Single},
    {"Bounds for the date of construction or retrofit", "YBET:", false, Values::Range},
    {"Latest possible date of construction or retrofit", kLatestDateCode, false, Values::Single},
    {"Approximate date of construction or retrofit", "YAPP:", false, Values::Single},
};

// Items are filled by position, so the false for omitRule must be written out to reach the value
// kind in the fourth place. A Range item such as HBET: takes two values and a Single item such as
// HEX: takes one.
constexpr Item kStoreysAbove[] = {
    {"Unknown number of storeys", "H99", O},
    {"Range of the number of storeys", "HBET:", false, Values::Range},
    {"Exact number of storeys", "HEX:", false, Values::Single},
    {"Approximate number of storeys", "HAPP:", false, Values::Single},
};

// Same order and value kinds as the storeys above ground, with codes of their own. The leading
// plus belongs to the stored code, and codeOf returns it unchanged.
constexpr Item kStoreysBelow[] = {
    {"Unknown number of storeys", "+HB99", O},
    {"Range of the number of storeys", "+HBBET:", false, Values::Range},
    {"Exact number of storeys", "+HBEX:", false, Values::Single},
    {"Approximate number of storeys", "+HBAPP:", false, Values::Single},
};

constexpr Item kGroundFloorHeight[] = {
    {"Height above grade unknown", "+HF99", O},
    {"Range of height above grade", "+HFBET:", false, Values::Range},
    {"Exact height above grade", "+HFEX:", false, Values::Single},
    {"Approximate height above grade", "+HFAPP:", false, Values::Single},
};

constexpr Item kSlope[] = {
    {"Unknown slope", "+HD99", O},
    {"Slope of the ground", "+HD:", false, Values::Single},
};

// The index does not follow the number in the code: the lettered unit ranges push +RES3 to index
// 9. +RES2 is a stated multi-unit type of unknown size and has no omit rule, so it is written even
// while unknown codes are omitted.
constexpr Item kResidential[] = {
    {"Residential, unknown type", "+RES99", O},
    {"Single dwelling", "+RES1"},
    {"Multi-unit, unknown type", "+RES2"},
    {"2 Units (Duplex)", "+RES2A"},
    {"3-4 Units", "+RES2B"},
    {"5-9 Units", "+RES2C"},
    {"10-19 Units", "+RES2D"},
    {"20-49 Units", "+RES2E"},
    {"50+ Units", "+RES2F"},
    {"Temporary lodging", "+RES3"},
    {"Institutional housing", "+RES4"},
    {"Mobile home", "+RES5"},
};

constexpr Item kCommercial[] = {
    {"Commercial and public, unknown type", "+COM99", O},
    {"Retail trade", "+COM1"},
    {"Wholesale trade and storage (warehouse)", "+COM2"},
    {"Offices, professional/technical services", "+COM3"},
    {"Hospital/medical clinic", "+COM4"},
    {"Entertainment", "+COM5"},
    {"Public building", "+COM6"},
    {"Covered parking garage", "+COM7"},
    {"Bus station", "+COM8"},
    {"Railway station", "+COM9"},
    {"Airport", "+COM10"},
    {"Recreation and leisure", "+COM11"},
};

constexpr Item kMixed[] = {
    {"Mixed, unknown type", "+MIX99", O},           {"Mostly residential and commercial", "+MIX1"},
    {"Mostly commercial and residential", "+MIX2"}, {"Mostly commercial and industrial", "+MIX3"},
    {"Mostly residential and industrial", "+MIX4"}, {"Mostly industrial and commercial", "+MIX5"},
    {"Mostly industrial and residential", "+MIX6"},
};

constexpr Item kIndustrial[] = {
    {"Industrial, unknown type", "+IND99", O},
    {"Heavy industrial", "+IND1"},
    {"Light industrial", "+IND2"},
};

constexpr Item kAgriculture[] = {
    {"Agriculture, unknown type", "+AGR99", O},
    {"Produce storage", "+AGR1"},
    {"Animal shelter", "+AGR2"},
    {"Agricultural processing", "+AGR3"},
};

constexpr Item kAssembly[] = {
    {"Assembly, unknown type", "+ASS99", O}, {"Religious gathering", "+ASS1"}, {"Arena", "+ASS2"},
    {"Cinema or concert hall", "+ASS3"},     {"Other gatherings", "+ASS4"},
};

constexpr Item kGovernment[] = {
    {"Government, unknown type", "+GOV99", O},
    {"Government, general services", "+GOV1"},
    {"Government, emergency response", "+GOV2"},
};

constexpr Item kEducation[] = {
    {"Education, unknown type", "+EDU99", O},
    {"Pre-school facility", "+EDU1"},
    {"School", "+EDU2"},
    {"College/university, offices and/or classrooms", "+EDU3"},
    {"College/university, research facilities and/or labs", "+EDU4"},
};

// The unknown and the other occupancy type pass {} to say that they have no detailed list. A new
// class needs its own list or {}, or the check below fails.
constexpr Item kOccupancyClass[] = {
    withDependent("Unknown occupancy type", "OC99", {}, O),
    withDependent("Residential", "RES", kResidential),
    withDependent("Commercial and public", "COM", kCommercial),
    withDependent("Mixed use", "MIX", kMixed),
    withDependent("Industrial", "IND", kIndustrial),
    withDependent("Agriculture", "AGR", kAgriculture),
    withDependent("Assembly", "ASS", kAssembly),
    withDependent("Government", "GOV", kGovernment),
    withDependent("Education", "EDU", kEducation),
    withDependent("Other occupancy type", "OCO", {}),
};
static_assert(statesEveryDependent(kOccupancyClass));

// Exterior attributes -------------------------------------------------------

constexpr Item kPosition[] = {
    {"Unknown building position", "BP99", O}, {"Detached building", "BPD"},
    {"One adjacent building", "BP1"},         {"Corner building", "BPC"},
    {"Three adacent buildings", "BP3"},       {"Interior of block", "BPI"},
};

constexpr Item kPlanShape[] = {
    {"Unknown plan shape", "PLF99", O},
    {"Square, solid", "PLFSQ"},
    {"Square, with an interior opening", "PLFSQO"},
    {"Rectangular, solid", "PLFR"},
    {"Rectangular, with an opening", "PLFRO"},
    {"L-shape", "PLFL"},
    {"A-shape", "PLFA"},
    {"B-shape", "PLFB"},
    {"Curved, solid (e.g. circular, eliptical, ovoid)", "PLFC"},
    {"Circular, with an openning", "PLFCO"},
    {"Triangular shape, solid", "PLFD"},
    {"Triangular shape, with an opening", "PLFDO"},
    {"E-shape", "PLFE"},
    {"F-shape", "PLFF"},
    {"H-shape", "PLFH"},
    {"S-shape", "PLFS"},
    {"T-shape", "PLFT"},
    {"U-shape", "PLFU"},
    {"X-shape", "PLFX"},
    {"Y-shape", "PLFY"},
    {"Irregular plan shape", "PLFI"},
};

constexpr Item kExteriorWalls[] = {
    {"Unknown material", "EW99", O},
    {"Concrete", "EWC"},
    {"Glass", "EWG"},
    {"Earth", "EWE"},
    {"Masonry", "EWMA"},
    {"Metal", "EWME"},
    {"Vegetative", "EWV"},
    {"Wood", "EWW"},
    {"Stucco finish on light framing", "EWSL"},
    {"Plastic/vinyl, various", "EWPL"},
    {"Cement-based boards", "EWCB"},
    {"Material of exterior wall, other", "EWO"},
};

// Rules read the irregular flag rather than the position, so this list can be reordered without
// touching them. The last item names its members because the flag lies past several that keep
// their defaults.
constexpr Item kIrregularityType[] = {
    {"Unknown structural irregularity", "IR99", O},
    {"Regular structure", "IRRE"},
    {.label = "Irregular structure", .code = "IRIR", .irregular = true},
};

// A secondary irregularity at "No irregularity" writes nothing at all.
constexpr Item kPlanPrimary[] = {
    {"No irregularity", "+IRPP:IRN", O},
    {"Torsion eccentricity", "+IRPP:TOR"},
    {"Re-entrant corner", "+IRPP:REC"},
    {"Other horizontal irregularity", "+IRPP:IRHO"},
};
// Labels and order match the primary list, so an index means the same irregularity in both. The
// codes differ, +IRPS here against +IRPP there, which is why the lists cannot share one array.
constexpr Item kPlanSecondary[] = {
    {"No irregularity", ""},
    {"Torsion eccentricity", "+IRPS:TOR"},
    {"Re-entrant corner", "+IRPS:REC"},
    {"Other horizontal irregularity", "+IRPS:IRHO"},
};

constexpr Item kVerticalPrimary[] = {
    {"No irregularity", "+IRVP:IRN", O},
    {"Soft storey", "+IRVP:SOS"},
    {"Cripple wall", "+IRVP:CRW"},
    {"Short column", "+IRVP:SHC"},
    {"Pounding potential", "+IRVP:POP"},
    {"Setback", "+IRVP:SET"},
    {"Change in vertical structure", "+IRVP:CHV"},
    {"Other vertical irregularity", "+IRVP:IRVO"},
};
// Keeps the order of the primary vertical list in the same way: index 3 is a short column in both,
// written +IRVP:SHC there and +IRVS:SHC here.
constexpr Item kVerticalSecondary[] = {
    {"No irregularity", ""},
    {"Soft storey", "+IRVS:SOS"},
    {"Cripple wall", "+IRVS:CRW"},
    {"Short column", "+IRVS:SHC"},
    {"Pounding potential", "+IRVS:POP"},
    {"Setback", "+IRVS:SET"},
    {"Change in vertical structure", "+IRVS:CHV"},
    {"Other vertical irregularity", "+IRVS:IRVO"},
};

// Roof, floor and foundation ------------------------------------------------

constexpr Item kRoofShape[] = {
    {"Unknown roof shape", "RSH99", O},
    {"Flat", "RSH1"},
    {"Pitched with gable ends", "RSH2"},
    {"Pitched and hipped", "RSH3"},
    {"Pitched with dormers", "RSH4"},
    {"Monopitch", "RSH5"},
    {"Sawtooth", "RSH6"},
    {"Curved", "RSH7"},
    {"Complex regular", "RSH8"},
    {"Complex irregular", "RSH9"},
    {"Roof shape, other", "RSHO"},
};

constexpr Item kRoofCovering[] = {
    {"Unknown roof covering", "+RMT99", O},
    {"Concrete roof, no covering", "+RMN"},
    {"Clay or concrete tile", "+RMT1"},
    {"Fibre cement or metal tile", "+RMT2"},
    {"Membrane roofing", "+RMT3"},
    {"Slate", "+RMT4"},
    {"Stone slab", "+RMT5"},
    {"Metal sheets", "+RMT6"},
    {"Wooden and asphalt shingles", "+RMT7"},
    {"Vegetative", "+RMT8"},
    {"Earthen", "+RMT9"},
    {"Solar panelled roofs", "+RMT10"},
    {"Tensile membrane or fabric roof", "+RMT11"},
    {"Roof covering, other", "+RMTO"},
};

constexpr Item kRoofMasonry[] = {
    {"Masonry, unknown", "+RM99", O},
    {"Vaulted masonry", "+RM1"},
    {"Shallow-arched masonry", "+RM2"},
    {"Composite masonry and concrete roof system", "+RM3"},
};
constexpr Item kRoofEarthen[] = {
    {"Earthen, unknown", "+RE99", O},
    {"Vaulted earthen roofs", "+RE1"},
};
constexpr Item kRoofConcrete[] = {
    {"Concrete, unknown", "+RC99", O},
    {"Cast-in-place beamless RC roof", "+RC1"},
    {"Cast-in-place beam-supported RC roof", "+RC2"},
    {"Precast concrete roof with RC topping", "+RC3"},
    {"Precast concrete roof without RC topping", "+RC4"},
};
constexpr Item kRoofMetal[] = {
    {"Metal, unknown", "+RME99", O},
    {"Metal beams or trusses supporting light roofing", "+RME1"},
    {"Metal beams supporting precast concrete slabs", "+RME2"},
    {"Composite steel deck and concrete slab", "+RME3"},
};
constexpr Item kRoofWood[] = {
    {"Wood, unknown", "+RWO99", O},
    {"Wooden beams/trusses and purlins with light roof", "+RWO1"},
    {"Wooden roof structure supporting a heavy flat or domed roof", "+RWO2"},
    {"Wood-based sheets on rafters or purlins", "+RWO3"},
    {"Plywood panels or other light-weigth panels for roof", "+RWO4"},
    {"Bamboo, straw or thatch roof", "+RWO5"},
};
// The fabric roof is stated by its material code alone.
constexpr Item kRoofFabric[] = {
    {"inflatable or tensile membrane roof", ""},
};

// Choosing index 3, Concrete, makes dependentOf return kRoofConcrete, where index 2 gives +RC2.
// The unknown and the other material leave the dependent list closed.
constexpr Item kRoofSystemMaterial[] = {
    withDependent("Roof material, unknown", "+R99", {}, O),
    withDependent("Masonry", "+RM", kRoofMasonry),
    withDependent("Earthen", "+RE", kRoofEarthen),
    withDependent("Concrete", "+RC", kRoofConcrete),
    withDependent("Metal", "+RME", kRoofMetal),
    withDependent("Wood", "+RWO", kRoofWood),
    withDependent("Fabric", "+RFA", kRoofFabric),
    withDependent("Roof material,other", "+RO", {}),
};
static_assert(statesEveryDependent(kRoofSystemMaterial));

// Wall connections and tie-downs share one list, so one index states one or the other. Only the
// first item follows the omit rule; +RTD99 at index 3 is written even while unknown codes are
// omitted.
constexpr Item kRoofConnections[] = {
    {"Roof-wall diaphragm connection unknown", "+RWC99", O},
    {"Roof-wall diaphragm connection not provided", "+RWCN"},
    {"Roof-wall diaphragm connection present", "+RWCP"},
    {"Roof tie-down unknown", "+RTD99"},
    {"Roof tie-down not provided", "+RTDN"},
    {"Roof tie-down present", "+RTDP"},
};

constexpr Item kFloorMasonry[] = {
    {"Masonry, unknown", "+FM99", O},
    {"Vaulted masonry", "+FM1"},
    {"Shallow-arched masonry", "+FM2"},
    {"Composite cast-in place RC and masonry floor", "+FM3"},
};
// A list of one item is not an empty list: earthen floors still open their dependent list, yet
// with unknown codes omitted its single choice writes nothing.
constexpr Item kFloorEarthen[] = {
    {"Earthen, unknown", "+FE99", O},
};
constexpr Item kFloorConcrete[] = {
    {"Concrete, unknown", "+FC99", O},
    {"Cast-in-place beamless RC floor", "+FC1"},
    {"Cast-in-place beam-supported RC floor", "+FC2"},
    {"Precast concrete floor with RC topping", "+FC3"},
    {"Precast concrete floor without RC topping", "+FC4"},
};
constexpr Item kFloorMetal[] = {
    {"Metal, unknown", "+FME99", O},
    {"Metal beams, trusses or joists supporting light flooring", "+FME1"},
    {"Metal beams supporting precast concrete slabs", "+FME2"},
    {"Composite steel deck and concrete slab", "+FME3"},
};
constexpr Item kFloorWood[] = {
    {"Wood, unknown", "+FW99", O},
    {"Wood beams/trusses & joists supporting light flooring", "+FW1"},
    {"Wood beams/trusses & joists supporting heavy flooring", "+FW2"},
    {"Wood-based sheets on joists or beams", "+FW3"},
    {"Plywood panels or other light-weigth panels for floor", "+FW4"},
};

// Three items close the dependent list: unknown, no elevated floor, and other. These codes have no
// leading plus, unlike those of the roof materials.
constexpr Item kFloorSystemMaterial[] = {
    withDependent("Floor material, unknown", "F99", {}, O),
    withDependent("No elevated or suspended floor material (single-storey)", "FN", {}),
    withDependent("Masonry", "FM", kFloorMasonry),
    withDependent("Earthen", "FE", kFloorEarthen),
    withDependent("Concrete", "FC", kFloorConcrete),
    withDependent("Metal", "FME", kFloorMetal),
    withDependent("Wood", "FW", kFloorWood),
    withDependent("Floor material, other", "FO", {}),
};
static_assert(statesEveryDependent(kFloorSystemMaterial));

constexpr Item kFloorConnections[] = {
    {"Floor-wall diaphragm connection, unknown", "+FWC99", O},
    {"Floor-wall diaphragm connection not provided", "+FWCN"},
    {"Floor-wall diaphragm connection present", "+FWCP"},
};

constexpr Item kFoundation[] = {
    {"Unknown foundation system", "FOS99", O},
    {"Shallow foundation, with lateral capacity", "FOSSL"},
    {"Shallow foundation, with no lateral capacity", "FOSN"},
    {"Deep foundation, with lateral capacity", "FOSDL"},
    {"Deep foundation, with no lateral capacity", "FOSDN"},
    {"Foundation, other", "FOSO"},
};

} // namespace

// The array converts to a view without copying its items. This holds for the plain list functions
// below too, so each call returns the same items, and pointers to them can be compared and kept.
Vocabulary materialType() { return kMaterialType; }

// A chosen item must come from materialType(), because items of other lists have no groups and the
// pointer is followed unchecked. A null item is allowed and stands for no choice.
const MaterialGroup& materialGroup(const Item* materialType, Axis axis)
{
    // Both branches name existing constants, so the reference binds to one of them and no
    // temporary is made. That matters because the function returns a reference to a part of it,
    // which has to outlive the call.
    const MaterialGroups& groups = materialType ? *materialType->groups : kUnknown;
    return axis == Axis::X ? groups.x : groups.y;
}

Vocabulary ductility(Axis axis) { return axis == Axis::X ? Vocabulary(kDuctilityX) : Vocabulary(kDuctilityY); }

Vocabulary date() { return kDate; }
Vocabulary storeysAbove() { return kStoreysAbove; }
Vocabulary storeysBelow() { return kStoreysBelow; }
Vocabulary groundFloorHeight() { return kGroundFloorHeight; }
Vocabulary slope() { return kSlope; }
Vocabulary occupancyClass() { return kOccupancyClass; }

Vocabulary position() { return kPosition; }
Vocabulary planShape() { return kPlanShape; }
Vocabulary exteriorWalls() { return kExteriorWalls; }
Vocabulary irregularityType() { return kIrregularityType; }
Vocabulary planIrregularityPrimary() { return kPlanPrimary; }
Vocabulary planIrregularitySecondary() { return kPlanSecondary; }
Vocabulary verticalIrregularityPrimary() { return kVerticalPrimary; }
Vocabulary verticalIrregularitySecondary() { return kVerticalSecondary; }

Vocabulary roofShape() { return kRoofShape; }
Vocabulary roofCovering() { return kRoofCovering; }
Vocabulary roofSystemMaterial() { return kRoofSystemMaterial; }
Vocabulary roofConnections() { return kRoofConnections; }
Vocabulary floorSystemMaterial() { return kFloorSystemMaterial; }
Vocabulary floorConnections() { return kFloorConnections; }
Vocabulary foundation() { return kFoundation; }

// No parent, a parent that states no dependent list and a parent that states an empty one all give
// an empty view. A caller can thus treat an empty result as a closed list without telling these
// cases apart.
Vocabulary dependentOf(const Item* parent) { return parent ? parent->dependent.value_or(Vocabulary{}) : Vocabulary{}; }

std::string_view codeOf(Vocabulary vocabulary, int index, bool omitUnknown)
{
    // itemAt does the range check, so an index of -1 for no choice, or one left over from a longer
    // list, ends in an empty text instead of a read outside the list.
    const Item* item = itemAt(vocabulary, index);
    if (!item)
        return {};
    // Both conditions must hold for a code to be dropped: the item is marked and the caller omits
    // unknown codes. For the foundation list, index 0 gives FOS99 with omitUnknown false and
    // nothing with it true, while index 1 gives FOSSL either way.
    return item->omitRule && omitUnknown ? std::string_view{} : item->code;
}

const Item* itemAt(Vocabulary vocabulary, int index)
{
    // The size is cast to int so that the comparison stays signed; the test for a negative index
    // comes first, before any subscript. An empty vocabulary has size 0 and gives null for any
    // index. The pointer leads into the list itself, so it lasts as long as the list does.
    return index >= 0 && index < static_cast<int>(vocabulary.size()) ? &vocabulary[index] : nullptr;
}

} // namespace ardix::vocabulary
