#pragma once
// The base of the item, equipment, drop-table, recipe and quest asset types. Verification is
// the consistency check an authoring tool runs when an asset is edited (duplicate ids, dangling
// references); it never runs during play.
#include "engine/content/Asset.h"

class VerificationObject : public engine::Asset {
public:
    virtual void Verification() = 0;
};
