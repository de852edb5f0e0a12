/*
 * Names the control ids of the dialog template: labels, combo lists, radio buttons, display fields
 * and buttons, plus the quality radio indexes. Some handlers loop over ids as ranges, so kPunch to
 * kEither and kSure2 to kHighSpeed have to stay consecutive.
 */
#pragma once

// Control ids of the Fanuc selection dialog (template 4002).
namespace robotech::ids {

inline constexpr int kTemplate = 4002;

inline constexpr int kLabelMaterial = 100;
inline constexpr int kLabelHeight = 101;
inline constexpr int kLabelWire = 102;
inline constexpr int kLabelNozzle = 103;
inline constexpr int kLabelRange = 104;
inline constexpr int kLabelCuts = 4026;
inline constexpr int kLabelVersion = 4027;
inline constexpr int kLabelPrecision = 4028;
inline constexpr int kLabelSpeed = 4029;
inline constexpr int kLabelRa = 4030;
inline constexpr int kGroupPunchOrDie = 4031;
inline constexpr int kGroupQuality = 4032;

inline constexpr int kHeightList = 4001;
// This has the same value, 4002, as kTemplate: one is a control id, the other the template number.
inline constexpr int kMaterialList = 4002;
inline constexpr int kWireList = 4003;
inline constexpr int kNozzleList = 4004;
inline constexpr int kRangeList = 4005;

inline constexpr int kSeries0 = 4006;
inline constexpr int kSeries1 = 4007;
inline constexpr int kPunch = 4010;
inline constexpr int kDie = 4011;
inline constexpr int kEither = 4012;
inline constexpr int kSure2 = 4013;
inline constexpr int kSure1 = 4014;
inline constexpr int kStandard = 4015;
inline constexpr int kHighSpeed = 4016;

inline constexpr int kCount = 4017;
inline constexpr int kCuts = 4018;
inline constexpr int kRa = 4019;
inline constexpr int kPrecision = 4020;
inline constexpr int kSpeed = 4021;
inline constexpr int kVersion = 4022;
inline constexpr int kCutList = 4024;

inline constexpr int kOk = 1000;
inline constexpr int kCancel = 2;
inline constexpr int kReset = 4033;
inline constexpr int kStatic = -1;

// Quality indexes as the radio group counts them.
inline constexpr int kQualitySure2 = 0;
// Quality indexes count from kSure2: Sure 2 is 0, Sure 1 is 1, Standard is 2 and High Speed is 3.
inline constexpr int kQualityStandard = 2;

}  // namespace robotech::ids
