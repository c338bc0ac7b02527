/*
 * Gives the element description its numbered enumerations and registers the enumerator names of
 * each one. The numbers are fixed by hand and have gaps, so they serve as identifiers and not as
 * positions in a table.
 */
#pragma once
// The enumerations of the element description; the numbers are what the service sends.
#include <cstdint>

#include "base/EnumNames.h"

namespace cv {

// A changed number would alter the meaning of data already exchanged with the service. Code that
// switches on these kinds, such as GetHeight, handles a newly added one through its default
// branch.
enum class GameElementType : int32_t {
    Any = 0, Cards = 1, Tiles = 2, Tokens = 3, VerticalTokens = 4, Game = 11, Boards = 12, GamePieces = 13,
    Bags = 14, Dice = 22, RandomElement = 30, GameTables = 40, Skyboxes = 45, Musicboxes = 46, Counters = 47,
    Surfaces = 48, HiddenAreas = 49, Decks = 50, PictureCounters = 55, Accessories = 60, Hand = 61, Group = 100,
    Last = 999
};
enum class GameElementForm : int32_t { Unknown = 0, Hexagonal = 1, Meeple = 2 };
enum class TokenType : int32_t { Unknown = 0, Horizontal = 1, Standee = 2, Vertical = 3 };
enum class GamePiecesType : int32_t { Unknown = 0, Library = 10, Custom = 20 };
// Apart from Unknown, each value equals the number in its name.
enum class DiceType : int32_t { Unknown = 0, D4 = 4, D6 = 6, D8 = 8, D10 = 10, D12 = 12, D20 = 20 };
enum class RepresentationType : int32_t {
    Unknown = 0, FlatReconstruction = 10, Prefab = 20, MultiTexture = 30, TexturedPrefab = 40, ModelReconstruction = 50
};
enum class ResourceType : int32_t { Unknown = 0, Bundled = 10, Separated = 20 };
enum class ContentType : int32_t { Unknown = 0, Texture = 10, Image = 20, Audio = 30, Prefab = 40, GameManifest = 50 };
// One property of an element's state, as the party-state records name it.
enum class ElementProperty : int32_t {
    // IsDefaultValue in ElementPropertyExtensions knows a default text for some of these; a
    // property added here counts as never default, except for empty text, until it gets a case
    // there.
    Undefined = 0, Position = 1, Rotation = 2, BottomFace = 3, DeckId = 4, Elements = 5, Seat = 6, Scale = 7,
    Locked = 8, CounterValue = 9, SeatColor = 10, IsVisible = 11, ElementId = 1000
};

}  // namespace cv

// The name lists repeat the enumerators by hand, so a new enumerator has to be added in both
// places. They stand outside the namespace and therefore name each type with its cv prefix.
CV_ENUM_NAMES(cv::GameElementType, Any, Cards, Tiles, Tokens, VerticalTokens, Game, Boards, GamePieces, Bags, Dice,
              RandomElement, GameTables, Skyboxes, Musicboxes, Counters, Surfaces, HiddenAreas, Decks, PictureCounters,
              Accessories, Hand, Group, Last);
CV_ENUM_NAMES(cv::GameElementForm, Unknown, Hexagonal, Meeple);
CV_ENUM_NAMES(cv::TokenType, Unknown, Horizontal, Standee, Vertical);
CV_ENUM_NAMES(cv::GamePiecesType, Unknown, Library, Custom);
CV_ENUM_NAMES(cv::DiceType, Unknown, D4, D6, D8, D10, D12, D20);
CV_ENUM_NAMES(cv::RepresentationType, Unknown, FlatReconstruction, Prefab, MultiTexture, TexturedPrefab,
              ModelReconstruction);
CV_ENUM_NAMES(cv::ResourceType, Unknown, Bundled, Separated);
CV_ENUM_NAMES(cv::ContentType, Unknown, Texture, Image, Audio, Prefab, GameManifest);
CV_ENUM_NAMES(cv::ElementProperty, Undefined, Position, Rotation, BottomFace, DeckId, Elements, Seat, Scale, Locked,
              CounterValue, SeatColor, IsVisible, ElementId);
