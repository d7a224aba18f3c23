#pragma once

#include "core/register/animalregister.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace Gorvane::Breeding {

// The generations breeders compare: the pedigree of five, and the longer one of ten.
inline constexpr int PlacesGenerations = 5;
inline constexpr int LongGenerations = 10;

// The father and mother of an animal, each -1 when not known.
using ParentsOf = std::function<std::pair<int, int>(int animal)>;

// What the places of the first generations of a pedigree hold: generation g has 2^g places (62
// in five generations), each a known ancestor or an unknown one, whose own places are then
// unknown too.
struct PedigreePlaces
{
    std::vector<int> known; // per generation from the parents on: places holding a known ancestor
    int distinct = 0;       // different animals among the known places

    int knownPlaces() const;
    // Ancestor loss as breeders compare it: the share of different animals among the places that
    // hold a known ancestor; 1 when no animal stands twice (or none is known).
    double distinctShare() const;
    // The share of the places of generation G (1: the parents) that hold a known ancestor.
    double completeness(int g) const;
    // The completeness of the generations, averaged.
    double completenessIndex() const;
};

PedigreePlaces pedigreePlaces(int animal, const ParentsOf &parents, int generations = PlacesGenerations);
// The parents of the register's animals: FindAnimal of FAT and MOT.
ParentsOf registerParents(const TAnimalRegister &reg);

// What the card editor, the pedigree and the book show of an animal's pedigree.
struct PedigreeFigures
{
    std::optional<double> coi;   // over all known generations, as a share
    std::optional<double> coi5;  // over the pedigree of five generations
    std::optional<double> coi10; // over ten
    PedigreePlaces places;
    // The loop of parentage that keeps the coefficients from being computed (register rows,
    // each a parent of the one before): empty when there is none.
    QList<int> loop;
};

// The figures of the animal in ROW, computed from its ancestors alone.
PedigreeFigures figuresOf(const TAnimalRegister &reg, int row);

// A share in percent with DECIMALS decimals and "." as separator: 0.125 gives "12.5000" with four.
QString percentText(double share, int decimals);

// "COI 12.50 % · 5 gen. 12.50 % · 10 gen. 12.50 %" in the language in force, or the loop that keeps
// it from being computed ("Loop of parentage: Rex > Max > Rex").
QString inbreedingCaption(const TAnimalRegister &reg, const PedigreeFigures &figures);
// The caption of the animal in ROW, as the pedigree's band and the book show it.
QString inbreedingCaptionOf(const TAnimalRegister &reg, int row);
// "Distinct ancestors 75.81 % · Completeness 100 / 100 / 87.5 / 62.5 / 31.3 %".
QString placesCaption(const PedigreePlaces &places);
// The animals of a loop by name: "Rex > Max > Rex".
QString loopText(const TAnimalRegister &reg, const QList<int> &loop);

} // namespace Gorvane::Breeding
