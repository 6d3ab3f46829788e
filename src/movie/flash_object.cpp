/*
 * Sets the movie an object belongs to, and derives a visual object's coordinate multiplier from
 * that movie.
 */
#include "movie/flash_object.h"

#include "movie/flash_movie.h"

void TFlashObject::SetOwner(TFlashMovie& owner)
{
    owner_ = &owner;
    ChangeOwner();
}

int TFlashVisualObject::UnitFactor() const
{
    return useTwips_ ? 1 : Owner().TwipsFactor();
}
