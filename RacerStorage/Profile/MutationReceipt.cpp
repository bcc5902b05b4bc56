/*
 * Fingerprints commands and moves receipts to and from JSON, as a tree or straight to text. The
 * fingerprint hashes the text that `appendCommandText` writes, the same writer that puts the
 * command inside a receipt's text. Reading takes the stored fingerprint as it is and does not
 * recompute it from the command.
 */
#include "RacerStorage/Profile/MutationReceipt.h"

#include "OrreryCore/OrreryToken.h"
#include "RacerStorage/Profile/ProfileStateText.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RavuzUzov/Base/JsonText.h"

namespace RacerStorage {

std::string MutationReceipt::fingerprintOf(const ProfileCommand& command) {
    // The digest of `StorageCodec::encodeValue(command)`, written without its tree.
    std::string text;
    // The digest covers these exact bytes, so a change in member order or number format in
    // `appendCommandText` gives the same command a different fingerprint from the one already
    // stored in its receipts.
    appendCommandText(text, command);
    return OrreryCore::OrreryToken::sha256Hex(text);
}

void fromJson(const Json::Reader& reader, MutationReceipt& out) {
    out.commandID = reader.get<RavuzUzov::Uuid>("commandID");
    out.revisionID = reader.get<RavuzUzov::Uuid>("revisionID");
    out.fingerprint = reader.get<std::string>("fingerprint");
    out.command = reader.get<ProfileCommand>("command");
    out.kind = reader.get<std::string>("kind");
    out.relatedID = reader.getOptional<std::string>("relatedID");
    out.pointsDelta = reader.get<std::int64_t>("pointsDelta");
    out.chargeDelta = reader.get<std::int64_t>("chargeDelta");
    out.committedAt = StorageCodec::readDate(reader, "committedAt");
    // `out` may hold a map from earlier use, and an absent member must read as none, so it is
    // cleared first.
    out.itemsDelta.reset();
    if (const auto items = reader.optionalField("itemsDelta")) {
        out.itemsDelta = StorageCodec::decodeTextKeyedMap<std::int64_t>(*items);
    }
}

Json::Value toJson(const MutationReceipt& value) {
    Json::ObjectWriter writer;
    writer.put("commandID", value.commandID)
        .put("revisionID", value.revisionID)
        .put("fingerprint", value.fingerprint)
        .put("command", value.command)
        .put("kind", value.kind)
        .putOptional("relatedID", value.relatedID)
        .put("pointsDelta", value.pointsDelta)
        .put("chargeDelta", value.chargeDelta)
        .putValue("committedAt", StorageCodec::date(value.committedAt));
    // Absent and empty differ: no map leaves the member out, while an empty one is written and
    // reads back as an empty map.
    if (value.itemsDelta) writer.putValue("itemsDelta", StorageCodec::encodeTextKeyedMap(*value.itemsDelta));
    return writer.take();
}

void appendReceiptText(std::string& out, const MutationReceipt& value) {
    // The members of `toJson` above, in the sorted order the tree writes them.
    out += "{\"chargeDelta\":";
    Json::appendInteger(out, value.chargeDelta);
    out += ",\"command\":";
    appendCommandText(out, value.command);
    out += ",\"commandID\":";
    Json::appendQuoted(out, value.commandID);
    out += ",\"committedAt\":";
    Json::appendReal(out, value.committedAt.secondsSinceReference);
    out += ",\"fingerprint\":";
    Json::appendQuoted(out, value.fingerprint);
    if (value.itemsDelta) {
        // The map iterates in ascending key order, which gives the sorted members the tree would
        // have. An empty map skips the loop and yields `{}`.
        out += ",\"itemsDelta\":{";
        bool first = true;
        for (const auto& [id, change] : *value.itemsDelta) {
            if (!first) out += ',';
            first = false;
            Json::appendQuoted(out, id);
            out += ':';
            Json::appendInteger(out, change);
        }
        out += '}';
    }
    out += ",\"kind\":";
    Json::appendQuoted(out, value.kind);
    out += ",\"pointsDelta\":";
    Json::appendInteger(out, value.pointsDelta);
    if (value.relatedID) {
        out += ",\"relatedID\":";
        Json::appendQuoted(out, *value.relatedID);
    }
    out += ",\"revisionID\":";
    Json::appendQuoted(out, value.revisionID);
    out += '}';
}

}  // namespace RacerStorage
