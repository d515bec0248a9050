/*
 * Strings PROJ pipeline definitions together from shared step texts and runs them through a class
 * that owns a PROJ context and transformation. The builders return plain text, and only the lookup
 * of a projected CRS calls PROJ while building. The resulting string goes to the ProjPipeline
 * constructor, which has PROJ parse it once; both Transform overloads then reuse that object, on
 * whole arrays forward or on one point either way.
 */
#include "ProjPipeline.h"

#include <proj.h>

#include <initializer_list>
#include <stdexcept>
#include <string_view>

namespace {

// Each step's parameters, written once: every pipeline below is strung
// together from these, so the pieces a test runs one at a time are the very
// steps of the whole.
constexpr std::string_view kDegreesToRadians = "+proj=unitconvert +xy_in=deg +xy_out=rad";
constexpr std::string_view kWgs84ToGeocentric = "+proj=cart +ellps=WGS84";
// PROJ reads the rotations in arc-seconds and the scale in parts per million. The convention fixes
// the rotations' sign: under position_vector the same numbers would turn the other way.
constexpr std::string_view kHelmert =
        "+proj=helmert +x=-570.69 +y=-85.69 +z=-462.84"
        " +rx=4.99821 +ry=1.58676 +rz=5.2611 +s=-3.543 +convention=coordinate_frame";
// Names no ellipsoid, so each use must add kBessel in the same step.
constexpr std::string_view kGeocentricToGeodetic = "+inv +proj=cart";
constexpr std::string_view kKrovak = "+proj=krovak +over +lat_0=49.5 +lon_0=24.8333333333333"
                                     " +alpha=30.2881397527778 +k=0.9999 +x_0=0 +y_0=0";
// The Bessel ellipsoid, which both the geodetic and the Krovak step name.
constexpr std::string_view kBessel = "+a=6377397.15508 +rf=299.152812853";

// A step is its pieces joined by blanks.
using Step = std::initializer_list<std::string_view>;

// Puts +step before each step's pieces: {{a}, {b, c}} gives "+proj=pipeline +step a +step b c".
std::string Pipeline(std::initializer_list<Step> steps)
{
    std::string pipeline = "+proj=pipeline";
    for (const Step &step : steps) {
        pipeline += " +step";
        for (const std::string_view piece : step)
            (pipeline += ' ') += piece;
    }
    return pipeline;
}

} // namespace

std::string Wgs84ToBesselPipeline()
{
    return Pipeline({{kDegreesToRadians},
                     {kWgs84ToGeocentric},
                     {kHelmert},
                     {kGeocentricToGeodetic, kBessel}});
}

std::string Wgs84ToKrovakPipeline()
{
    return Pipeline({{kDegreesToRadians},
                     {kWgs84ToGeocentric},
                     {kHelmert},
                     {kGeocentricToGeodetic, kBessel},
                     {kKrovak, kBessel}});
}

std::string Wgs84ToGeocentricPipeline()
{
    return Pipeline({{kDegreesToRadians}, {kWgs84ToGeocentric}});
}

std::string HelmertPipeline()
{
    return Pipeline({{kHelmert}});
}

std::string BesselGeocentricToKrovakPipeline()
{
    return Pipeline({{kGeocentricToGeodetic, kBessel}, {kKrovak, kBessel}});
}

std::string Wgs84ToProjectedCrsPipeline(const std::string &crs)
{
    PJ_CONTEXT *context = proj_context_create();
    PJ *object = proj_create(context, crs.c_str());
    const char *text = object ? proj_as_proj_string(context, object, PJ_PROJ_5, nullptr) : nullptr;
    // The text belongs to the PROJ object, so it is copied before that is destroyed; an empty copy
    // stands for either failed call and lets both handles be released before the throw.
    const std::string definition = text ? text : "";
    proj_destroy(object);
    proj_context_destroy(context);
    if (definition.empty())
        throw std::runtime_error("PROJ has no projection for " + crs);

    // The CRS's string names its datum shift and marks itself as a CRS;
    // as a pipeline step only its projection and axes count.
    std::string step;
    std::size_t start = 0;
    while (start < definition.size()) {
        // Cuts at blanks; the last piece has none after it and ends at the string's end, which
        // also ends the loop. Two blanks in a row give an empty piece, skipped below.
        std::size_t end = definition.find(' ', start);
        if (end == std::string::npos)
            end = definition.size();
        const std::string_view piece(definition.data() + start, end - start);
        if (!piece.empty() && !piece.starts_with("+towgs84=") && piece != "+no_defs" &&
            piece != "+type=crs")
            (step += ' ') += piece;
        start = end + 1;
    }
    // Every piece in step brings its own leading blank, so none is needed after +step.
    return Wgs84ToBesselPipeline() + " +step" + step;
}

// The context must be initialised first, as proj_create uses it; members are initialised in the
// order the class declares them.
ProjPipeline::ProjPipeline(const std::string &definition)
    : context_(proj_context_create()), pipeline_(proj_create(context_, definition.c_str()))
{
    if (pipeline_ == nullptr) {
        // Copied before the context that holds the message goes. The destructor does not run when
        // a constructor throws, so the context is released here.
        const std::string reason =
                proj_context_errno_string(context_, proj_context_errno(context_));
        proj_context_destroy(context_);
        throw std::runtime_error("PROJ rejects the pipeline: " + reason);
    }
}

ProjPipeline::~ProjPipeline()
{
    // The transformation goes before the context it was created in.
    proj_destroy(pipeline_);
    proj_context_destroy(context_);
}

void ProjPipeline::Transform(std::span<double> first, std::span<double> second,
                             std::span<double> third) const
{
    if (second.size() != first.size() || third.size() != first.size())
        throw std::invalid_argument("coordinate arrays of different lengths");
    constexpr std::size_t stride = sizeof(double);
    // Strides are in bytes. The null fourth array leaves out time.
    proj_trans_generic(pipeline_, PJ_FWD, first.data(), stride, first.size(), second.data(), stride,
                       second.size(), third.data(), stride, third.size(), nullptr, 0, 0);
}

std::array<double, 3> ProjPipeline::Transform(const std::array<double, 3> &point,
                                              Direction direction) const
{
    // No step of these pipelines changes with time, so the epoch is 0.
    const PJ_COORD result = proj_trans(pipeline_, direction == Direction::Forward ? PJ_FWD : PJ_INV,
                                       proj_coord(point[0], point[1], point[2], 0));
    return {result.v[0], result.v[1], result.v[2]};
}
