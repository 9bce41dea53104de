#pragma once

#include <QString>

// Where the Help menu's links lead: settings beside "DBPath", with the maker's addresses
// as defaults.
QString SupportAddress();
QString WebsiteAddress();
