#include "description.h"

#include <string_view>

namespace ardix {
namespace {

// Writes the string through `out`, piece by piece. Run once to measure and once
// to append, so that a build allocates at most once.
template <class Out>
class TaxonomyWriter {
public:
    TaxonomyWriter(const Description& d, Out& out) : d_(d), out_(out), omit_(d.omitCB) {}

    void write()
    {
        directionSegment("DX", "+PF");
        out_("/");
        structuralSegments(Axis::X, d_.MaterialCB11, d_.MaterialCB21, d_.MaterialCB31, d_.MaterialCB41,
                           d_.SystemCB11, d_.SystemCB21);
        out_("/");
        directionSegment("DY", "+OF");
        out_("/");
        structuralSegments(Axis::Y, d_.MaterialCB12, d_.MaterialCB22, d_.MaterialCB32, d_.MaterialCB42,
                           d_.SystemCB12, d_.SystemCB22);
        out_("/");
        piece(vocabulary::date(), d_.DateCB1, &d_.dateE1, &d_.dateE2);
        out_("/");
        heightSegment();
        out_("/");
        piece(vocabulary::occupancyClass(), d_.OccupancyCB1);
        piece(vocabulary::occupancyDetail(d_.OccupancyCB1.itemIndex()), d_.OccupancyCB2);
        out_("/");
        piece(vocabulary::position(), d_.PositionCB);
        out_("/");
        piece(vocabulary::planShape(), d_.PlanShapeCB);
        out_("/");
        irregularitySegment();
        out_("/");
        piece(vocabulary::exteriorWalls(), d_.WallsCB);
        out_("/");
        piece(vocabulary::roofShape(), d_.RoofCB1);
        piece(vocabulary::roofCovering(), d_.RoofCB2);
        piece(vocabulary::roofSystemMaterial(), d_.RoofCB3);
        piece(vocabulary::roofSystemType(d_.RoofCB3.itemIndex()), d_.RoofCB4);
        piece(vocabulary::roofConnections(), d_.RoofCB5);
        out_("/");
        piece(vocabulary::floorSystemMaterial(), d_.FloorCB1);
        piece(vocabulary::floorSystemType(d_.FloorCB1.itemIndex()), d_.FloorCB2);
        piece(vocabulary::floorConnections(), d_.FloorCB3);
        out_("/");
        piece(vocabulary::foundation(), d_.FoundationsCB);
    }

private:
    // The code of the chosen item, followed by the texts of its value fields.
    void piece(Vocabulary items, const AttributeList& list, const ValueField* first = nullptr,
               const ValueField* second = nullptr)
    {
        const int index = list.itemIndex();
        const std::string_view code = vocabulary::codeOf(items, index, omit_);
        if (code.empty())
            return;
        out_(code);
        switch (items[index].values) {
        case Values::None:
            break;
        case Values::Single:
            out_(first->text);
            break;
        case Values::Range:
            out_(first->text);
            out_(",");
            out_(second->text);
            break;
        }
    }

    void directionSegment(std::string_view axis, std::string_view streetCode)
    {
        out_(axis);
        if (d_.direction == DirectionSpec::Specified)
            out_(streetCode);
        else if (!omit_)
            out_("+D99");
    }

    void structuralSegments(Axis axis, const AttributeList& material, const AttributeList& technology,
                            const AttributeList& properties, const AttributeList& additional,
                            const AttributeList& system, const AttributeList& ductility)
    {
        const MaterialGroup& group = vocabulary::materialGroup(material.itemIndex(), axis);
        piece(vocabulary::materialType(), material);
        piece(group.technologyCodes, technology);
        piece(group.additional, additional);
        piece(group.properties, properties);
        out_("/");
        piece(group.system, system);
        if (system.itemIndex() > 0)
            piece(vocabulary::ductility(axis), ductility);
    }

    void heightSegment()
    {
        piece(vocabulary::storeysAbove(), d_.HeightCB1, &d_.noStoreysE11, &d_.noStoreysE12);
        // Below ground, ground floor and slope count only once the storeys above are known.
        if (d_.HeightCB1.itemIndex() == 0)
            return;
        piece(vocabulary::storeysBelow(), d_.HeightCB2, &d_.noStoreysE21, &d_.noStoreysE22);
        piece(vocabulary::groundFloorHeight(), d_.HeightCB3, &d_.noStoreysE31, &d_.noStoreysE32);
        piece(vocabulary::slope(), d_.HeightCB4, &d_.noStoreysE4);
    }

    void irregularitySegment()
    {
        piece(vocabulary::irregularityType(), d_.RegularityCB1);
        if (d_.RegularityCB1.itemIndex() != 2)
            return;
        piece(vocabulary::planIrregularityPrimary(), d_.RegularityCB2);
        piece(vocabulary::planIrregularitySecondary(), d_.RegularityCB4);
        piece(vocabulary::verticalIrregularityPrimary(), d_.RegularityCB3);
        piece(vocabulary::verticalIrregularitySecondary(), d_.RegularityCB5);
    }

    const Description& d_;
    Out& out_;
    const bool omit_;
};

struct Measure {
    std::size_t size = 0;
    void operator()(std::string_view text) { size += text.size(); }
};

struct Append {
    std::string& target;
    void operator()(std::string_view text) { target.append(text); }
};

} // namespace

void Description::BuildTaxonomy()
{
    Measure measure;
    TaxonomyWriter(*this, measure).write();

    std::string result;
    result.reserve(measure.size);
    Append append{result};
    TaxonomyWriter(*this, append).write();
    resultE = std::move(result);
}

} // namespace ardix
