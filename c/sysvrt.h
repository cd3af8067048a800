/* The primitives of vob/system and of the modules below time, for compiled code; vrt.h includes
 * this. Strings are C strings, seconds the bits of a float and handles untagged addresses. Results
 * are values, except for the C strings and handles that the comments name. */
#ifndef VOB_SYSVRT_H
#define VOB_SYSVRT_H

P YvobSsystemYPtime(void);
P YvobSsystemYPpid(void);
P YvobSsystemYPos_name(void);                  /* a C string */
P YvobSsystemYPos_val(P name);                 /* a C string */
P YvobSsystemYPos_val_setter(P value, P name); /* a C string */
P YvobSsystemYPfile_mtime(P path);
P YvobSsystemYPfile_existsQ(P path);
P YvobSsystemYPfile_type(P path);
P YvobSsystemYPcreate_directory(P path);
P YvobSsystemYPcompile(P c_file, P library, P include_options, P library_options);
P YvobSsystemYPload(P library);

P YtimeSthreadsYPthread_create(P start_record); /* a handle, or 0 */
P YtimeSthreadsYPthread_current(void);
P YtimeSthreadsYPthread_vob_thread(void);
P YtimeSthreadsYPthread_vob_thread_setter(P thread);
P YtimeSthreadsYPthread_yield(void);
P YtimeSthreadsYPthread_sleep(P seconds);
P YtimeSthreadsYPthread_join(P handle);

P YtimeSlockYPlock_create(void); /* a handle */
P YtimeSlockYPlock_lock(P handle);
P YtimeSlockYPlock_unlock(P handle);
P YtimeSlockYPlock_destroy(P handle);

P YtimeSeventYPevent_create(P name); /* a handle */
P YtimeSeventYPevent_signal(P handle);
P YtimeSeventYPevent_broadcast(P handle);
P YtimeSeventYPevent_reset(P handle);
P YtimeSeventYPevent_wait(P handle, P lock_handle);
P YtimeSeventYPevent_wait_timed(P handle, P lock_handle, P seconds);

#endif
