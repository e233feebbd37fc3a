#pragma once

// Degrees and metres on a sphere measured in statute miles, with the two empirical correction
// factors that make distances agree with the portals' map images. Angles in degrees, distances
// in metres.

inline constexpr double DegToRad = 0.017453292585327664;
inline constexpr double RadToDeg = 57.29577929843811;
inline constexpr double EarthRadiusMiles = 3959.138349522073;
inline constexpr double MetresPerMile = 1609.344;
inline constexpr double EastWestFactor = 1.067691650651292;
inline constexpr double NorthSouthFactor = 1.055297593921486;
inline constexpr double EastWestMetresToMiles = 0.0005819762586494869;
inline constexpr double NorthSouthMetresToMiles = 0.0005888113417640977;
inline constexpr double MilesToRadians = 0.0002525802110756536;

enum DegreesPerKmKind { LongitudeDegreesPerKm = 0, LatitudeDegreesPerKm = 1 };

// Degrees per kilometre of the latitude band that holds latitude; 0 below -2.5 degrees.
double DegreesPerKm(double latitude, int kind);
// One real root of a*x^2 + b*x + c = 0; a negative discriminant is taken by its absolute value.
double SolveQuadratic(double a, double b, double c, int root);
double GreatCircleDistance(double lat1, double lat2, double lon1, double lon2);
double EastWestDistance(double latitude, double lon1, double lon2);
double NorthSouthDistance(double lat1, double lat2);
// Longitude reached by moving east (positive metres) or west along the parallel, in [0, 360).
double OffsetLongitude(double latitude, double longitude, double metres);
// Latitude reached by moving north (positive metres) or south; northern hemisphere only.
double OffsetLatitude(double latitude, double metres);
