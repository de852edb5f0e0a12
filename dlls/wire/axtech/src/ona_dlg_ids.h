#pragma once

// Control ids of the ONA technology selection dialog (dialog resource 2000).
namespace axtech::ids {

inline constexpr int kTemplate = 2000;

inline constexpr int kVersionLabel = -1;
inline constexpr int kMachineLabel = 2027;
inline constexpr int kThicknessLabel = 2019;
inline constexpr int kMaterialLabel = 2020;
inline constexpr int kWireDiameterLabel = 2021;
inline constexpr int kWireTypeLabel = 2022;
inline constexpr int kFlushingLabel = 2023;
inline constexpr int kTrimcutLabel = 2024;
inline constexpr int kTechnologyLabel = 2025;
inline constexpr int kCutsLabel = 2026;
inline constexpr int kFrame = 2017;

inline constexpr int kMachine = 2011;
inline constexpr int kThickness = 2002;
inline constexpr int kMaterial = 2004;
inline constexpr int kWireDiameter = 2016;
inline constexpr int kWireType = 2009;
inline constexpr int kFlushing = 2003;
inline constexpr int kTrimcut = 2005;

inline constexpr int kVersion = 2000;
inline constexpr int kTechnologyName = 2001;
inline constexpr int kNumberOfCuts = 2008;
inline constexpr int kTechnologyList = 2006;
inline constexpr int kCutsList = 2007;

inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;

// The picture created at run time, and the icon and bitmap resource it shows.
inline constexpr int kPicture = 0xffff;
inline constexpr int kIconAndBitmap = 2003;

}  // namespace axtech::ids
