#pragma once
// Card numbers as they may be kept and shown: the number part of a card text
// (what stands before a track separator "=", or "^" of a track-1 read) with
// every digit but the first six and the last four replaced by "*". Nothing
// after the separator (expiry, name, service code, discretionary data)
// survives, nor a track's start or end sentinel. A number too short to keep
// ten digits in the clear keeps only its last four (none when it has four or
// fewer). A text already masked comes back unchanged.
#include <QString>

namespace platform {

QString maskCardNumber(const QString &cardText);
// The first six digits of the card number: all a card-company look-up needs.
QString cardPrefix(const QString &cardText);
// A card as read or typed without the track's sentinels: a leading start
// sentinel (";" of track 2, "%" of track 1) and the end sentinel "?" with
// whatever follows it (the check character). Surrounding blanks go too.
QString withoutTrackSentinels(const QString &cardText);

} // namespace platform
