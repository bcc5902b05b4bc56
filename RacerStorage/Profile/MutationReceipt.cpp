#include "RacerStorage/Profile/MutationReceipt.h"

#include "OrreryCore/OrreryToken.h"

namespace RacerStorage {

std::string MutationReceipt::fingerprintOf(const ProfileCommand& command) {
    return OrreryCore::OrreryToken::sha256Hex(StorageCodec::encodeValue(command));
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
    if (value.itemsDelta) writer.putValue("itemsDelta", StorageCodec::encodeTextKeyedMap(*value.itemsDelta));
    return writer.take();
}

}  // namespace RacerStorage
