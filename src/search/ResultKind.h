#pragma once

// What a business-search answer lists: businesses, or administrative regions whose name
// matched the query.
enum class ResultKind { Company, Region };
