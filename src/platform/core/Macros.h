/*
 * Joins two tokens after expanding macro arguments such as __LINE__.
 */
#pragma once
#define SKY_CONCAT_INNER(a, b) a##b
#define SKY_CONCAT(a, b) SKY_CONCAT_INNER(a, b)
