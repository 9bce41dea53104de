-- Deletes go through these functions of the tables' owner, each checking who may delete
-- what. A staff login holds no DELETE right on any table: that right would also let it
-- LOCK TABLE against every writer, and an active session is never ended by the server's
-- idle limit. Run by the creation script, and again by the owner on a database made by an
-- earlier version (each statement may run twice).
REVOKE DELETE ON Users, Groups, GroupMembers, Messages, RollCallOffSite FROM pellora_staff;

-- A user, their memberships and the messages addressed to them: an administrator's.
CREATE OR REPLACE FUNCTION pellora_delete_user(uid integer) RETURNS void LANGUAGE plpgsql
  SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF NOT pellora_is_admin() THEN
    RAISE EXCEPTION 'Only an administrator may delete a user'
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  DELETE FROM users WHERE userid = uid;
  DELETE FROM groupmembers WHERE userid = uid;
  DELETE FROM messages WHERE touserid = uid;
END $$;

-- A group and its memberships: an administrator's.
CREATE OR REPLACE FUNCTION pellora_delete_group(gid integer) RETURNS void LANGUAGE plpgsql
  SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF NOT pellora_is_admin() THEN
    RAISE EXCEPTION 'Only an administrator may delete a group'
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  DELETE FROM groups WHERE groupid = gid;
  DELETE FROM groupmembers WHERE groupid = gid;
END $$;

-- Every membership of a user, before the new ones are inserted: their own, or anyone's
-- for an administrator.
CREATE OR REPLACE FUNCTION pellora_leave_groups(uid integer) RETURNS void LANGUAGE plpgsql
  SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF NOT (pellora_is_me(uid) OR pellora_is_admin()) THEN
    RAISE EXCEPTION 'Only an administrator may change another person''s groups'
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  DELETE FROM groupmembers WHERE userid = uid;
END $$;

-- A message its sender or recipient deletes, or an administrator one left addressed to a
-- deleted user; any other is left as it is.
CREATE OR REPLACE FUNCTION pellora_delete_message(mid integer) RETURNS void LANGUAGE plpgsql
  SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM messages
   WHERE messageid = mid
     AND (pellora_is_me(fromuserid) OR pellora_is_me(touserid)
          OR (pellora_is_admin() AND pellora_user_gone(touserid)));
END $$;

-- The roll call's off-site states, before an administrator's new choice is inserted.
CREATE OR REPLACE FUNCTION pellora_clear_off_site() RETURNS void LANGUAGE plpgsql
  SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF NOT pellora_is_admin() THEN
    RAISE EXCEPTION 'Only an administrator may choose the off-site states'
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  DELETE FROM rollcalloffsite;
END $$;

REVOKE ALL ON FUNCTION pellora_delete_user(integer), pellora_delete_group(integer),
  pellora_leave_groups(integer), pellora_delete_message(integer), pellora_clear_off_site()
  FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pellora_delete_user(integer), pellora_delete_group(integer),
  pellora_leave_groups(integer), pellora_delete_message(integer), pellora_clear_off_site()
  TO pellora_staff;
