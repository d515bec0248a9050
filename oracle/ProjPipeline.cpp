#include "ProjPipeline.h"

#include <proj.h>

#include <stdexcept>

std::string Wgs84ToBesselPipeline()
{
    return "+proj=pipeline"
           " +step +proj=unitconvert +xy_in=deg +xy_out=rad"
           " +step +proj=cart +ellps=WGS84"
           " +step +proj=helmert +x=-570.69 +y=-85.69 +z=-462.84"
           " +rx=4.99821 +ry=1.58676 +rz=5.2611 +s=-3.543 +convention=coordinate_frame"
           " +step +inv +proj=cart +a=6377397.15508 +rf=299.152812853";
}

std::string Wgs84ToKrovakPipeline()
{
    return Wgs84ToBesselPipeline() +
            " +step +proj=krovak +over +lat_0=49.5 +lon_0=24.8333333333333"
            " +alpha=30.2881397527778 +k=0.9999 +x_0=0 +y_0=0"
            " +a=6377397.15508 +rf=299.152812853";
}

ProjPipeline::ProjPipeline(const std::string &definition)
    : context_(proj_context_create()), pipeline_(proj_create(context_, definition.c_str()))
{
    if (pipeline_ == nullptr) {
        const std::string reason =
                proj_context_errno_string(context_, proj_context_errno(context_));
        proj_context_destroy(context_);
        throw std::runtime_error("PROJ rejects the pipeline: " + reason);
    }
}

ProjPipeline::~ProjPipeline()
{
    proj_destroy(pipeline_);
    proj_context_destroy(context_);
}

void ProjPipeline::Transform(std::span<double> first, std::span<double> second,
                             std::span<double> third) const
{
    if (second.size() != first.size() || third.size() != first.size())
        throw std::invalid_argument("coordinate arrays of different lengths");
    constexpr std::size_t stride = sizeof(double);
    proj_trans_generic(pipeline_, PJ_FWD, first.data(), stride, first.size(), second.data(), stride,
                       second.size(), third.data(), stride, third.size(), nullptr, 0, 0);
}
