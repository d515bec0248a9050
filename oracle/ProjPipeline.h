// PROJ as an independent oracle for the conversion: the WGS-84 to S-JTSK
// transformation written as PROJ pipelines, and a small owner of a PROJ
// transformation that runs them. Only tests and benchmarks link this; the
// program itself never depends on PROJ.
#pragma once

#include <array>
#include <span>
#include <string>

struct pj_ctx;
struct PJconsts;

// WGS-84 longitude and latitude in degrees and ellipsoidal height in metres
// to Bessel longitude and latitude in radians and ellipsoidal height in
// metres: geocentric on WGS-84, the seven-parameter Helmert step into the
// S-JTSK frame (coordinate-frame rotations, as the program holds them), and
// geodetic on Bessel. Longitudes are not wrapped.
std::string Wgs84ToBesselPipeline();

// The same followed by the Krovak projection without longitude wrapping
// (+over): the result is -Y, -X and the Bessel height, in metres.
std::string Wgs84ToKrovakPipeline();

// The pieces of the Krovak pipeline, for running them one at a time (as a
// test does to replace one step's inverse):
// WGS-84 longitude and latitude in degrees and height in metres to WGS-84
// geocentric X, Y and Z in metres;
std::string Wgs84ToGeocentricPipeline();
// the Helmert step alone, WGS-84 geocentric to S-JTSK geocentric;
std::string HelmertPipeline();
// S-JTSK geocentric to Bessel geodetic and the Krovak projection, giving
// -Y, -X and the Bessel height.
std::string BesselGeocentricToKrovakPipeline();

// The Bessel part of the WGS-84 to Bessel pipeline followed by the map
// projection of a projected CRS as PROJ's own database defines it, axis
// order and signs included ("EPSG:5514": easting -Y, northing -X;
// "EPSG:5513": X southing, Y westing). PROJ's datum shift of that CRS is
// left out: the datum step is the program's Helmert. Throws
// std::runtime_error when PROJ does not know the CRS.
std::string Wgs84ToProjectedCrsPipeline(const std::string &crs);

class ProjPipeline
{
public:
    enum class Direction { Forward, Inverse };

    // Throws std::runtime_error with PROJ's reason if it rejects the
    // definition.
    explicit ProjPipeline(const std::string &definition);
    ~ProjPipeline();
    ProjPipeline(const ProjPipeline &) = delete;
    ProjPipeline &operator=(const ProjPipeline &) = delete;

    // Transforms the points in place, three equally long arrays of PROJ's
    // first, second and third coordinate; a point PROJ cannot transform gets
    // HUGE_VAL in every coordinate.
    void Transform(std::span<double> first, std::span<double> second,
                   std::span<double> third) const;

    // One point, PROJ's first, second and third coordinate, either way; a
    // point PROJ cannot transform comes back HUGE_VAL in every coordinate.
    std::array<double, 3> Transform(const std::array<double, 3> &point, Direction direction) const;

private:
    pj_ctx *context_;
    PJconsts *pipeline_;
};
