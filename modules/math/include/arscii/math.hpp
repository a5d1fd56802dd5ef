// math.hpp - the math modules: math64 on 64-bit floats and math32 on 32-bit floats.
// A method form x.f(a) of the language is the call f(x, a): every function here serves both forms.
// No function reports an error; a domain error gives what the math library gives (a NaN, an infinity).
//
// FIXED NAMES: compiled programs call every function and read every constant here by exactly these names
// and types (the trailing underscores included); renaming or removing one breaks every compiled program.
#pragma once

#include <cstdint>

// Classification codes, the module's own numbers whatever the platform's are.
extern const int32_t math64_fp_nan_, math64_fp_normal_, math64_fp_zero_;  // 256, 1024, 16384
extern const int32_t math32_fp_nan_, math32_fp_normal_, math32_fp_zero_;  // 256, 1024, 16384

// Stored constants, bit for bit as the language defines them (not all are the nearest to the true value).
extern const double math64_epsilon_, math64_pi_, math64_half_pi_, math64_quarter_pi_, math64_e_;
extern const float math32_epsilon_, math32_pi_, math32_half_pi_, math32_quarter_pi_, math32_e_;

// math64: special values and constants.
double math64_nan();                          // the quiet NaN with the sign bit set (0xFFF8000000000000)
double math64_infinity();                     // positive infinity
double math64_nextafter(double x, double y);  // next representable value after x toward y
double math64_epsilon();                      // math64_epsilon_
double math64_pi();                           // math64_pi_
double math64_half_pi();                      // math64_half_pi_
double math64_quarter_pi();                   // math64_quarter_pi_
double math64_e();                            // math64_e_

// math64: classification.
int32_t math64_fp_infinite();         // 1280, the code of an infinity
int32_t math64_fp_subnormal();        // 17408, the code of a subnormal value
bool math64_isfinite(double x);       // zero, subnormal or normal (method form in the language)
bool math64_isinf(double x);          // either infinity (method form in the language)
int32_t math64_isnan_code(double x);  // 1 for any NaN, else 0
bool math64_isnan(double x);          // any NaN

// math64: functions.
double math64_max(double x, double y);    // y if y >= x, else x (a NaN first is kept); the argument itself
double math64_floor(double x);            // largest integer not above x
double math64_ceil(double x);             // smallest integer not below x
double math64_round(double x);            // nearest integer, halves away from zero
double math64_fabs(double x);             // absolute value
double math64_sin(double x);              // sine of x radians
double math64_cos(double x);              // cosine of x radians
double math64_tan(double x);              // tangent of x radians
double math64_sinh(double x);             // hyperbolic sine
double math64_cosh(double x);             // hyperbolic cosine
double math64_tanh(double x);             // hyperbolic tangent
double math64_asin(double x);             // arc sine, in radians
double math64_acos(double x);             // arc cosine, in radians
double math64_atan(double x);             // arc tangent, in radians
double math64_atan2(double y, double x);  // angle of the point (x, y); the ordinate comes first
double math64_exp(double x);              // e to the power x
double math64_pow(double x, double y);    // x to the power y
double math64_sqrt(double x);             // square root
double math64_log(double x);              // natural logarithm
double math64_log10(double x);            // logarithm to base 10
double math64_log2(double x);             // logarithm to base 2
double math64_read(double *p);            // scans one number ("%lf") from standard input into *p and
                                          // returns *p; *p is unchanged when none can be read; null p: 0
// The language's exp also takes two arguments as the power function.
inline double math64_exp(double x, double y) { return math64_pow(x, y); }

// math32: special values and constants.
float math32_nan();                        // the quiet NaN with the sign bit set (0xFFC00000)
float math32_infinity();                   // positive infinity
float math32_nextafter(float x, float y);  // next representable value after x toward y
float math32_epsilon();                    // math32_epsilon_
float math32_pi();                         // math32_pi_
float math32_half_pi();                    // math32_half_pi_
float math32_quarter_pi();                 // math32_quarter_pi_
float math32_e();                          // math32_e_

// math32: classification.
int32_t math32_fp_infinite();        // 1280, the code of an infinity
int32_t math32_fp_subnormal();       // 17408, the code of a subnormal value
int32_t math32_fpclassify(float x);  // 256 NaN, 1280 infinite, 16384 zero, 17408 subnormal, 1024 normal
bool math32_isfinite(float x);       // zero, subnormal or normal
bool math32_isinf(float x);          // either infinity
int32_t math32_isnan_code(float x);  // 1 for any NaN, else 0
bool math32_isnan(float x);          // any NaN

// math32: functions.
float math32_max(float x, float y);    // y if y >= x, else x (a NaN first is kept); the argument itself
float math32_floor(float x);           // largest integer not above x
float math32_ceil(float x);            // smallest integer not below x
float math32_round(float x);           // nearest integer, halves away from zero
float math32_fabs(float x);            // absolute value
float math32_sin(float x);             // sine of x radians
float math32_cos(float x);             // cosine of x radians
float math32_tan(float x);             // tangent of x radians
float math32_sinh(float x);            // hyperbolic sine
float math32_cosh(float x);            // hyperbolic cosine
float math32_tanh(float x);            // hyperbolic tangent
float math32_asin(float x);            // arc sine, in radians
float math32_acos(float x);            // arc cosine, in radians
float math32_atan(float x);            // arc tangent, in radians
float math32_atan2(float y, float x);  // angle of the point (x, y); the ordinate comes first
float math32_exp(float x);             // e to the power x
float math32_pow(float x, float y);    // x to the power y
float math32_sqrt(float x);            // square root
float math32_log(float x);             // natural logarithm
float math32_log10(float x);           // logarithm to base 10
float math32_log2(float x);            // logarithm to base 2
// The language's exp also takes two arguments as the power function.
inline float math32_exp(float x, float y) { return math32_pow(x, y); }
